#include "support/StartedProgram.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using dialogs::Answer;

// A record window with a change typed, and a find another window hands it:
// the tree's Albero > Richiama maschera dati on the record's node, or a "..."
// button of the units-per-staircase editor.
struct Handed {
    const char* name;
    const char* window;  // its menu item
    const char* field;   // the box typed into
    const char* stored;  // the typed value, as read from the table
    const char* node;    // the tree's node of the record
    const char* opener;  // the editor's button, by its tooltip
    bool tree;
    friend void PrintTo(const Handed& c, std::ostream* os) { *os << c.name; }
};

class SaveBeforeFindTest : public StartedProgramTest, public ::testing::WithParamInterface<Handed> {};

// Sì to the save question saves what was typed as Salva would, with no
// duplicate message about the record itself, and the find is made.
TEST_P(SaveBeforeFindTest, SiSavesThenFinds) {
    const Handed& c = GetParam();
    auto* window = user.Open<data::DataForm>(QString::fromUtf8(c.window));
    ASSERT_TRUE(window);
    auto* box = dynamic_cast<forms::BoundControl*>(UserDriver::Field(*window, QString::fromUtf8(c.field)));
    ASSERT_TRUE(box);
    const QString typed = box->DisplayText() + QStringLiteral(" bis");
    UserDriver::Type(box->Widget(), typed);
    program.dialogs.clear();

    if (c.tree) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Vista ad albero per... > Condominio")));
        auto* nodes = user.ActiveWindow().findChild<QTreeWidget*>();
        ASSERT_TRUE(nodes);
        const QList<QTreeWidgetItem*> node =
            nodes->findItems(QString::fromUtf8(c.node), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(node.isEmpty());
        nodes->scrollToItem(node.front());
        QTest::mouseClick(nodes->viewport(), Qt::LeftButton, Qt::NoModifier,
                          nodes->visualItemRect(node.front()).center());
        program.dialogs.answer(Answer::Yes);
        ASSERT_TRUE(user.Menu(QStringLiteral("Albero > Richiama maschera dati")));
    } else {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
        QAbstractButton* opener = UserDriver::Button(user.ActiveWindow(), QString::fromUtf8(c.opener));
        ASSERT_TRUE(opener);
        program.dialogs.answer(Answer::Yes);
        ASSERT_TRUE(UserDriver::Click(opener));
    }

    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    EXPECT_EQ(program.First(QString::fromUtf8(c.stored)), typed);
    EXPECT_EQ(main.ActiveForm(), window);
    EXPECT_EQ(box->DisplayText(), typed);
    EXPECT_FALSE(box->DataChanged());
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Finds, SaveBeforeFindTest,
    ::testing::Values(Handed{"TreeOnABuilding", "Anagrafiche > Palazzine", "txtPalazzina",
                             "SELECT [Palazzina] FROM [Ana_Palazzina];", "Palazzina A", "", true},
                      Handed{"OpenerOfABuilding", "Anagrafiche > Palazzine", "txtPalazzina",
                             "SELECT [Palazzina] FROM [Ana_Palazzina];", "", "Apri: PALAZZINA/SCALA", false},
                      Handed{"TreeOnAPerson", "Anagrafiche > Proprietari/inquilini", "txtNominativo",
                             "SELECT [Nominativo] FROM [Ana_Anagrafica] WHERE [Codice anagrafica] = 1;",
                             "Proprietario AA1", "", true},
                      Handed{"OpenerOfAPerson", "Anagrafiche > Proprietari/inquilini", "txtNominativo",
                             "SELECT [Nominativo] FROM [Ana_Anagrafica] WHERE [Codice anagrafica] = 1;", "",
                             "Apri: PROPRIETARIO/INQUILINO", false}),
    [](const ::testing::TestParamInfo<Handed>& info) { return std::string(info.param.name); });

}  // namespace
