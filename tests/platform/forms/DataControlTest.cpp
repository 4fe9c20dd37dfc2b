#include "platform/forms/DataControl.h"
#include "support/DaoErrorNumber.h"
#include "support/KeptSizesCount.h"

#include "FormsDb.h"
#include "platform/ObjectPtr.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextWidths.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using forms::DataControl;

namespace {

// A data control over the administrators with one bound text box, recording
// its events as "V<action>:<save>" and "R<short name>".
class DataControlTest : public ::testing::Test {
protected:
    DataControlTest() {
        db.addAdministrators(12);
        data.setDatabaseName(db.path());
        data.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
        name.setDataField("Amministratore");
        name.setDataSource(&data);
        QObject::connect(&data, &DataControl::Validate, [this](int& action, bool& save) {
            events << QStringLiteral("V%1:%2").arg(action).arg(save ? 1 : 0);
            if (cancelNext) action = forms::vbDataActionCancel;
            if (dropNext) save = false;
        });
        QObject::connect(&data, &DataControl::Reposition, [this] { events << "R" + name.Text(); });
    }

    QString stored(int code) { return db.storedAdministrator(code); }

    ScriptedDialogs dialogs;
    FormsDb db;
    DataControl data;
    forms::TextBox name;
    QStringList events;
    bool cancelNext = false;
    bool dropNext = false;
};

}  // namespace

TEST_F(DataControlTest, RefreshRaisesOnlyRepositionAndMovesRaiseTheirCodes) {
    data.Refresh();
    EXPECT_EQ(events, QStringList({"RAmm 01"}));
    EXPECT_FALSE(name.DataChanged());
    events.clear();

    data.MoveNext();
    data.MoveLast();
    data.MovePrevious();
    data.MoveFirst();
    data.FindFirst("[Amministratore] = 'Amm 05'");
    data.FindFirst("[Amministratore] = 'nobody'");
    EXPECT_EQ(events, QStringList({"V3:0", "RAmm 02", "V4:0", "RAmm 12", "V2:0", "RAmm 11", "V1:0", "RAmm 01",
                                   "V8:0", "RAmm 05", "V8:0"}));
    EXPECT_EQ(data.Recordset()->RecordCount(), 12);
}

TEST_F(DataControlTest, AMoveAfterTypingWritesTheValueUnlessSaveIsDropped) {
    data.Refresh();
    name.setText("Primo");
    EXPECT_TRUE(name.DataChanged());
    events.clear();
    data.MoveNext();
    EXPECT_EQ(events, QStringList({"V3:1", "RAmm 02"}));
    EXPECT_EQ(stored(1), "Primo");

    name.setText("Secondo");
    dropNext = true;
    data.MoveNext();
    EXPECT_EQ(stored(2), "Amm 02");
    EXPECT_EQ(name.Text(), "Amm 03");
}

TEST_F(DataControlTest, CancelledOperationsRaise3426AndStayPut) {
    data.Refresh();
    data.MoveNext();
    cancelNext = true;
    events.clear();
    EXPECT_EQ(DaoErrorNumber([&] { data.MoveNext(); }), dao::err::ActionCancelled);
    EXPECT_EQ(DaoErrorNumber([&] { data.Delete(); }), dao::err::ActionCancelled);
    EXPECT_EQ(DaoErrorNumber([&] { data.AddNew(); }), dao::err::ActionCancelled);
    EXPECT_FALSE(data.Unload());
    EXPECT_EQ(events, QStringList({"V3:0", "V7:0", "V5:0", "V11:0"}));
    EXPECT_EQ(data.Recordset()->AbsolutePosition(), 1);
    EXPECT_EQ(data.Recordset()->RecordCount(), 12);
}

TEST_F(DataControlTest, AddUpdateDeleteAndUnloadInOrder) {
    data.Refresh();
    events.clear();
    data.AddNew();
    EXPECT_EQ(data.EditMode(), 2);
    EXPECT_EQ(data.Recordset()->AbsolutePosition(), -1);
    name.setText("Nuovo");
    data.Recordset()->setValue("Codice amministratore", 13);
    data.Update();
    EXPECT_EQ(stored(13), "Nuovo");
    EXPECT_EQ(data.EditMode(), 0);

    data.setBookmark(data.Recordset()->LastModified());
    EXPECT_EQ(name.Text(), "Nuovo");
    data.Delete();
    EXPECT_EQ(stored(13), "<none>");
    data.MoveFirst();
    EXPECT_TRUE(data.Unload());
    EXPECT_EQ(data.Recordset(), nullptr);
    EXPECT_EQ(events, QStringList({"V5:0", "R", "V6:1", "V9:0", "RNuovo", "V7:0", "V1:0", "RAmm 01", "V11:0"}));
}

TEST_F(DataControlTest, NavigationBarStopsAtTheEndsAndReportsErrorsThroughTheEvent) {
    data.Refresh();
    data.show();
    auto* first = data.findChildren<QToolButton*>().at(0);
    auto* previous = data.findChildren<QToolButton*>().at(1);
    previous->click();
    first->click();
    EXPECT_EQ(data.Recordset()->AbsolutePosition(), 0);

    int seen = 0;
    QObject::connect(&data, &DataControl::Error, [&](int number, int& response) {
        seen = number;
        response = forms::vbDataErrContinue;
    });
    db.db().Execute("DELETE FROM [Ana_Amministratore] WHERE [Codice amministratore]=2");
    auto* next = data.findChildren<QToolButton*>().at(2);
    next->click();
    EXPECT_EQ(seen, dao::err::RecordDeleted);
}

// A control kept hidden as a record source builds its bar only when it is
// shown, with the caption and the tip it was given meanwhile.
TEST_F(DataControlTest, AControlShownLateShowsItsBarAsGiven) {
    QWidget window;
    auto* lookup = new DataControl(&window);
    lookup->setDatabaseName(db.path());
    lookup->setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
    lookup->setVisible(false);
    lookup->setCaption("Amministratori");
    lookup->setToolTipText("Elenco");
    window.show();
    lookup->Refresh();
    lookup->show();
    ASSERT_EQ(lookup->findChildren<QToolButton*>().size(), 4);
    const QLabel* caption = lookup->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Amministratori");
    EXPECT_EQ(caption->toolTip(), "Elenco");
    EXPECT_TRUE(caption->isVisible());
    lookup->findChildren<QToolButton*>().at(2)->click();
    EXPECT_EQ(lookup->Recordset()->AbsolutePosition(), 1);
}

namespace {

// A bound combo beside a plain editable combo box, in one window.
struct BoundAndPlainCombo {
    QWidget window;
    forms::DbCombo* bound = new forms::DbCombo(&window);
    QComboBox* plain = new QComboBox(&window);
    const QList<QComboBox*> both{bound, plain};

    BoundAndPlainCombo() {
        plain->setEditable(true);
        plain->setInsertPolicy(QComboBox::NoInsert);
        plain->setCompleter(nullptr);
        auto* layout = new QHBoxLayout(&window);
        for (QComboBox* combo : both) layout->addWidget(combo);
    }
};

// A combo's size as the bound combo asks for it: a long entry (a name of 255
// characters) makes it no wider than a third of its screen.
QSize UpToAThirdOfTheScreen(QSize hint, const QWidget& combo) {
    return {std::min(hint.width(), combo.screen()->availableGeometry().width() / 3), hint.height()};
}

}  // namespace

// The bound combo sizes itself as a plain editable combo box of the same
// items does, up to a third of its screen's width: empty, filled, shown, with
// an item added after its showing, and in a larger font.
TEST(BoundCombo, SizesItselfAsAComboBoxOfTheSameItems) {
    ScriptedDialogs dialogs;
    BoundAndPlainCombo combos;
    QWidget& window = combos.window;
    forms::DbCombo* bound = combos.bound;
    QComboBox* plain = combos.plain;
    const QList<QComboBox*>& both = combos.both;
    const auto same = [&](const char* when) {
        EXPECT_EQ(bound->sizeHint(), UpToAThirdOfTheScreen(plain->sizeHint(), *bound)) << when;
        EXPECT_EQ(bound->minimumSizeHint(), UpToAThirdOfTheScreen(plain->minimumSizeHint(), *bound)) << when;
    };
    same("empty");
    for (QComboBox* combo : both) combo->addItems({"Palazzina A - Scala A", "Palazzina B - Scala Lunga", "C"});
    same("filled");
    window.show();
    same("shown");
    for (QComboBox* combo : both) combo->addItem("Palazzina con un nome molto più lungo degli altri");
    same("an item added after the showing");
    QFont larger = window.font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    window.setFont(larger);
    same("a larger font");
}

// Combos of ever other items (persons, readings) leave the program no more
// item widths than its bound, and each combo still sizes itself as a plain
// one of the same items: those sized after the program started again from
// empty, and those whose items were measured before it did.
TEST(BoundCombo, KeepsABoundedNumberOfWidthsAndStillSizesItselfRight) {
    ScriptedDialogs dialogs;
    QStringList many;
    for (qsizetype i = 0; i < forms::kMostBoundingWidths * 3 / 2; ++i)
        many << QStringLiteral("Persona %1 ").arg(i) + QString(i % 17, u'w');
    const QStringList first = many.mid(0, 20);
    for (const QStringList& items : {many, first}) {
        BoundAndPlainCombo combos;
        for (QComboBox* combo : combos.both) combo->addItems(items);
        combos.window.show();
        EXPECT_EQ(combos.bound->sizeHint(), UpToAThirdOfTheScreen(combos.plain->sizeHint(), *combos.bound))
            << items.size() << " items";
        EXPECT_LE(BoundingWidthsKept(), forms::kMostBoundingWidths) << items.size() << " items";
    }
}

TEST(BoundCombo, ShowsTheBoundFieldByItsListAndWritesTheChosenValue) {
    ScriptedDialogs dialogs;
    FormsDb db;
    db.addAdministrators(2);
    db.db().Execute("INSERT INTO [Ana_Condominio] ([Codice condominio], [Id Amministratore]) VALUES ('C1', 1)");
    DataControl admins;
    admins.setDatabaseName(db.path());
    admins.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore]");
    DataControl data;
    data.setDatabaseName(db.path());
    data.setRecordSource("Ana_Condominio");
    forms::DbCombo combo;
    combo.setRowSource(&admins);
    combo.setListField("Amministratore");
    combo.setBoundColumn("Id Amministratore");
    combo.setDataField("Id Amministratore");
    combo.setDataSource(&data);
    data.Refresh();
    EXPECT_EQ(combo.Text(), "");  // the list is not there yet
    admins.Refresh();
    EXPECT_EQ(combo.Text(), "Amm 01");
    EXPECT_EQ(combo.BoundText(), "1");
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0);  // a long description shows its beginning
    EXPECT_FALSE(combo.DataChanged());
    EXPECT_TRUE(combo.MatchedWithList());

    combo.setText("amm 02");
    EXPECT_EQ(combo.BoundText(), "2");
    EXPECT_TRUE(combo.DataChanged());
    data.MoveFirst();
    auto rs = db.db().OpenRecordset("SELECT [Id Amministratore] FROM [Ana_Condominio]");
    EXPECT_EQ(rs->Value("Id Amministratore").toLong(), 2);

    combo.setText("Nessuno");
    EXPECT_FALSE(combo.MatchedWithList());
    EXPECT_EQ(combo.BoundText(), "");

    combo.setText("Amm 01");
    combo.setLocked(true);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
    QTest::keyClicks(combo.lineEdit(), "x");
    EXPECT_EQ(combo.Text(), "Amm 01");
    EXPECT_EQ(combo.BoundText(), "1");
}

// A name typed before its row reached the list (a record added in another
// window) must take that row's value once the list is refilled: the save
// writes the bound value, and an empty one is a lost key.
TEST(BoundCombo, TextTypedBeforeItsItemArrivesTakesItsValueWhenTheListIsRefilled) {
    ScriptedDialogs dialogs;
    FormsDb db;
    db.addAdministrators(1);
    DataControl admins;
    admins.setDatabaseName(db.path());
    admins.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore]");
    forms::DbCombo combo;
    combo.setRowSource(&admins);
    combo.setListField("Amministratore");
    combo.setBoundColumn("Id Amministratore");
    admins.Refresh();

    combo.setText("Nuovo");
    EXPECT_EQ(combo.BoundText(), "");
    db.db().Execute("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
                    "VALUES (9, 'N', 'nuovo')");
    admins.Refresh();
    EXPECT_TRUE(combo.MatchedWithList());
    EXPECT_EQ(combo.Text(), "Nuovo");
    EXPECT_EQ(combo.BoundText(), "2");
}

TEST_F(DataControlTest, CloseRaisesItsCodeAndCanBeCancelled) {
    data.Refresh();
    cancelNext = true;
    events.clear();
    EXPECT_EQ(DaoErrorNumber([&] { data.Close(); }), dao::err::ActionCancelled);
    EXPECT_NE(data.Recordset(), nullptr);
    cancelNext = false;
    data.Close();
    EXPECT_EQ(data.Recordset(), nullptr);
    EXPECT_EQ(events, QStringList({"V10:0", "V10:0"}));
}

TEST_F(DataControlTest, AControlReadsTheFieldItIsBoundToWhenItsFieldChangesAfterBinding) {
    data.Refresh();
    name.setDataField("Cognome");
    data.MoveNext();
    EXPECT_EQ(name.Text(), "Cognome 2");
    name.setText("Nuovo");
    data.MoveFirst();
    auto rs = db.db().OpenRecordset("SELECT [Cognome], [Amministratore] FROM [Ana_Amministratore] "
                                    "WHERE [Codice amministratore] = 2");
    EXPECT_EQ(rs->Value("Cognome").toString(), "Nuovo");
    EXPECT_EQ(rs->Value("Amministratore").toString(), "Amm 02");
}

namespace {

// The number of the run-time error an action raises; 0 when it raises none.
long ErrorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

// Before its first Refresh, and once Close has let its record set go, the
// control holds none: its record set and each operation on it raise 91, as
// any object variable left empty does, for the step using it to trap.
TEST_F(DataControlTest, WithoutARecordSetEveryUseRaises91) {
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"Recordset", [&] { data.Recordset()->RecordCount(); }},
        {"MoveFirst", [&] { data.MoveFirst(); }},
        {"MoveNext", [&] { data.MoveNext(); }},
        {"AddNew", [&] { data.AddNew(); }},
        {"Update", [&] { data.Update(); }},
        {"UpdateRecord", [&] { data.UpdateRecord(); }},
        {"Delete", [&] { data.Delete(); }},
        {"FindFirst", [&] { data.FindFirst(QStringLiteral("[Amministratore] = 'Amm 01'")); }},
        {"CancelUpdate", [&] { data.CancelUpdate(); }},
    };
    for (const bool closed : {false, true}) {
        if (closed) {
            data.Refresh();
            data.Close();
        }
        for (const auto& [use, action] : uses)
            EXPECT_EQ(ErrorNumber(action), platform::kObjectVariableNotSet) << use << (closed ? " after Close" : "");
    }
}
