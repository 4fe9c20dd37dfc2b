#include "support/ProgramFixture.h"
#include "support/UserDriver.h"
#include "support/WhenModal.h"
#include "support/WizardInput.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <vector>

namespace {

using dialogs::Answer;

// How the user leaves the staircase window's record, and where the window
// then stands: on a staircase's code, closed, or on a new record.
enum class Lands { OnA, OnC, Closed, NewRecord };

class LeavingARecordGoneTest;

struct Leaving {
    const char* name;
    // The user's way out of the record, with the answers to what it asks.
    void (*leave)(LeavingARecordGoneTest&);
    Lands lands;
    friend void PrintTo(const Leaving& c, std::ostream* os) { *os << c.name; }
};

// The staircase window on staircase B of three (A, B, C), " y" typed after its
// name; in the building window B's row of the staircase grid deleted (row
// selector, Canc, Sì). Back on the staircase window, the user leaves the
// record and answers Sì to the save question.
class LeavingARecordGoneTest : public ::testing::TestWithParam<Leaving>, public ProgramFixture {
public:
    static std::vector<Leaving> Ways();

protected:
    LeavingARecordGoneTest() : user(ThreeStaircases(*this), dialogs) {}

    static shell::frmMain& ThreeStaircases(ProgramFixture& program) {
        program.Seed([] {
            water::CreatedIds ids;
            EXPECT_TRUE(water::Wizard_AddNew(
                WizardInput({{"A", "A", 1, true}, {"A", "B", 1, true}, {"A", "C", 1, true}}), ids));
            return ids.IdCondominio;
        });
        return program.Start();
    }

    void SetUp() override {
        dialogs.clear();
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Scale")));
        stale = dynamic_cast<data::DataForm*>(Main().ActiveForm());
        ASSERT_TRUE(stale);
        caption = PlainCaption(stale->windowTitle());
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al successivo")));
        ASSERT_EQ(Code(), QStringLiteral("B"));
        name = dynamic_cast<forms::BoundControl*>(UserDriver::Field(*stale, QStringLiteral("txtScala")));
        ASSERT_TRUE(name);
        UserDriver::Type(name->Widget(), QStringLiteral("Scala B y"));

        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Palazzine")));
        forms::DbGrid* staircases = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgScala"));
        ASSERT_TRUE(staircases);
        ASSERT_TRUE(UserDriver::ClickRowHeader(*staircases, RowOf(*staircases, QStringLiteral("B"))));
        dialogs.answer(Answer::Yes);
        UserDriver::Key(Qt::Key_Delete);
        ASSERT_EQ(Stored(), QStringList({"A|Scala A", "C|Scala C"}));
        dialogs.clear();
        ASSERT_TRUE(user.Window(caption));
        ASSERT_EQ(Main().ActiveForm(), stale.data());
        // Back in the window the user clicks its caption: the keys go to the name again.
        ASSERT_TRUE(UserDriver::ClickCaption(*stale));
        ASSERT_EQ(QApplication::focusWidget(), name->Widget());
    }

    void TearDown() override {
        EXPECT_EQ(endedNow.ends(), 0);
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    }

    static int RowOf(forms::DbGrid& grid, const QString& code) {
        for (forms::GridColumn* column : grid.AllColumns())
            if (column->DataField().compare(QStringLiteral("Codice scala"), Qt::CaseInsensitive) == 0)
                for (int row = 0; row < grid.RowCount(); ++row)
                    if (grid.CellValue(row, column->ColIndex()).toString() == code) return row;
        return -1;
    }

    // The staircase the window stands on, as its record set reads it.
    QString Code() const {
        const dao::RecordsetPtr& rs = stale->Data()->Recordset();
        if (!rs || rs->Eof() || rs->Bof() || stale->Data()->EditMode() == 2) return {};
        return rs->Value(QStringLiteral("Codice scala")).toString();
    }

    QStringList Stored() const {
        QStringList rows;
        for (auto rs = Db().OpenRecordset(QStringLiteral(
                 "SELECT [Codice scala] & '|' & [Scala] FROM [Ana_Scala] ORDER BY [Codice scala];"));
             !rs->Eof(); rs->MoveNext())
            rows << rs->Fields(0).Value().toString();
        return rows;
    }

    // Sì to the save question, then OK to the box saying the record is gone.
    void SaveAsked() {
        dialogs.answer(Answer::Yes);
        dialogs.answer(Answer::Ok);
    }

    // The save question answered, then the key.
    void SaveAskedBy(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SaveAsked();
        UserDriver::Key(key, modifiers);
    }

    // The pick list's row of staircase A chosen with Seleziona.
    void PickA() {
        auto chosen = OnModal([](QWidget& list) {
            forms::DbGrid* grid = UserDriver::Grid(list, QStringLiteral("fgData"));
            ASSERT_TRUE(grid);
            ASSERT_TRUE(UserDriver::ClickCell(*grid, 0, QStringLiteral("Scala")));
            ASSERT_TRUE(UserDriver::Click(UserDriver::Button(list, QStringLiteral("Seleziona"))));
        });
        UserDriver::Key(Qt::Key_F1, Qt::ShiftModifier);
    }

    // Record > Trova on the name: "Scala A", Trova primo, then the dialog closed.
    void FindA() {
        auto find = OnModal([](QWidget& dialog) {
            auto* text = dialog.findChild<forms::DbCombo*>(QStringLiteral("DBCmbTrova"));
            ASSERT_TRUE(text);
            UserDriver::Type(text, QStringLiteral("Scala A"));
            UserDriver::Click(UserDriver::Button(dialog, QStringLiteral("Trova primo")));
            UserDriver::Click(UserDriver::Button(dialog, QStringLiteral("Chiudi")));
        });
        UserDriver::Key(Qt::Key_F, Qt::ControlModifier);
    }

    // The tree's node of staircase A, Albero > Richiama maschera dati.
    void TreeA() {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Vista ad albero per... > Condominio")));
        auto* nodes = user.ActiveWindow().findChild<QTreeWidget*>();
        ASSERT_TRUE(nodes);
        const QList<QTreeWidgetItem*> node =
            nodes->findItems(QStringLiteral("Scala A - Scala A"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(node.isEmpty());
        nodes->scrollToItem(node.front());
        QTest::mouseClick(nodes->viewport(), Qt::LeftButton, Qt::NoModifier,
                          nodes->visualItemRect(node.front()).center());
        dialogs.answer(Answer::Yes);
        dialogs.answer(Answer::Ok);
        ASSERT_TRUE(user.Menu(QStringLiteral("Albero > Richiama maschera dati")));
    }

    UserDriver user;
    QPointer<data::DataForm> stale;
    QString caption;
    forms::BoundControl* name = nullptr;
};

// The save question, then one plain message that the record no longer
// exists and no engine error; nothing of what was typed is stored, and the
// action goes on over the records read again.
TEST_P(LeavingARecordGoneTest, SiSaysItIsGoneAndFinishesTheAction) {
    ASSERT_NO_FATAL_FAILURE(GetParam().leave(*this));

    EXPECT_EQ(dialogs.messages(), QStringList({data::kSavePrompt, data::kRecordNonPiuPresente}));
    EXPECT_EQ(Stored(), QStringList({"A|Scala A", "C|Scala C"}));
    EXPECT_EQ(Db().connection().transactionDepth(), 0);
    switch (GetParam().lands) {
    case Lands::Closed: EXPECT_TRUE(!stale || !stale->isVisible()); return;
    case Lands::NewRecord:
        ASSERT_TRUE(stale);
        EXPECT_EQ(stale->Data()->EditMode(), 2);
        EXPECT_EQ(name->DisplayText(), QString());
        break;
    case Lands::OnA:
    case Lands::OnC: {
        const QString code = GetParam().lands == Lands::OnA ? QStringLiteral("A") : QStringLiteral("C");
        ASSERT_TRUE(stale);
        EXPECT_EQ(Main().ActiveForm(), stale.data());
        EXPECT_EQ(Code(), code);
        EXPECT_EQ(name->DisplayText(), QStringLiteral("Scala ") + code);
        EXPECT_FALSE(name->DataChanged());
        break;
    }
    }

    // Nothing is left to save: the window closes without a question.
    dialogs.clear();
    if (GetParam().lands == Lands::NewRecord) dialogs.answer(Answer::No);
    ASSERT_TRUE(UserDriver::ClickCaption(*stale));
    UserDriver::Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(!stale || !stale->isVisible());
}

// The tree's command asks its own questions once the tree is open.
std::vector<Leaving> LeavingARecordGoneTest::Ways() {
    using T = LeavingARecordGoneTest;
    return {
        {"Previous", [](T& t) { t.SaveAskedBy(Qt::Key_F7); }, Lands::OnA},
        {"First", [](T& t) { t.SaveAskedBy(Qt::Key_F7, Qt::ControlModifier); }, Lands::OnA},
        {"Next", [](T& t) { t.SaveAskedBy(Qt::Key_F8); }, Lands::OnC},
        {"Last", [](T& t) { t.SaveAskedBy(Qt::Key_F8, Qt::ControlModifier); }, Lands::OnC},
        {"Close", [](T& t) { t.SaveAskedBy(Qt::Key_F4, Qt::ControlModifier); }, Lands::Closed},
        {"New", [](T& t) { t.SaveAskedBy(Qt::Key_F2); }, Lands::NewRecord},
        {"PickList", [](T& t) {
             t.SaveAsked();
             t.PickA();
         }, Lands::OnA},
        {"Find", [](T& t) {
             t.SaveAsked();
             t.FindA();
         }, Lands::OnA},
        {"Tree", [](T& t) { t.TreeA(); }, Lands::OnA},
    };
}

INSTANTIATE_TEST_SUITE_P(SavePaths, LeavingARecordGoneTest, ::testing::ValuesIn(LeavingARecordGoneTest::Ways()),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

}  // namespace
