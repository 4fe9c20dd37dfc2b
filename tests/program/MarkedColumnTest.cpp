/*
 * Checks how the mark of a failed check is painted on a grid row that already has a colour of its
 * own. The constructor adds an ended tenancy beside the seeded one, so the owners' grid holds one
 * red row and one ordinary row. The test types an impossible date in the red row, tries to leave
 * it and reads the cells' colours from the grid's model. A further key press must then bring the
 * row's own colour back.
 */
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"

#include <QColor>
#include <QDate>

namespace {

// Colours as names ("#ff0000"): a failure reads them.
const QString kRed = QColor(255, 0, 0).name();
const QString kWhite = QColor(255, 255, 255).name();

// The seeded condominium, whose first unit also had "Bianchi" as a tenant
// until 2020: his row of the unit's owners is drawn red.
class MarkedColumnTest : public ::testing::Test, public ProgramFixture {
protected:
    MarkedColumnTest() {
        SeedCondominium();
        Load();
        // The same unit must be row 0 of the units' grid, since the test opens that row and
        // expects two owners in it.
        const QString unit = First(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare] "
                                                  "ORDER BY [Id Scala], [Progressivo];"));
        const QString condominio = First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];"));
        const QString person = Insert(QStringLiteral("Ana_Anagrafica"),
                                      {QStringLiteral("Id Condominio"), QStringLiteral("Cognome"),
                                       QStringLiteral("Nominativo")},
                                      {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("Bianchi")),
                                       dao::Variant(QStringLiteral("Bianchi"))});
        // The end date is what makes this row an ended one. No start date is stored, so the test
        // types the first one.
        Insert(QStringLiteral("Ana_Proprietario"),
               {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"),
                QStringLiteral("Codice proprietario"), QStringLiteral("Residente"), QStringLiteral("Data di fine")},
               {dao::Variant(unit.toInt()), dao::Variant(person.toInt()), dao::Variant(2), dao::Variant(true),
                dao::Variant(QDate(2020, 1, 31))});
        // The program starts after the inserts, so its windows open on complete data; the boxes
        // shown until then are dropped to keep the later message comparison exact.
        Start();
        dialogs.clear();
    }

    // The colours the cell is drawn in.
    static QString Fore(forms::DbGrid& grid, int row, int col) {
        return grid.model()->index(row, col).data(Qt::ForegroundRole).value<QColor>().name();
    }
    // A cell without a background of its own yields an invalid QColor, whose name is "#000000": it
    // compares as not red, which is what the unmarked cells need.
    static QString Back(forms::DbGrid& grid, int row, int col) {
        return grid.model()->index(row, col).data(Qt::BackgroundRole).value<QColor>().name();
    }
};

// A failed check marks the cell at fault: on the ended row, drawn red, the
// marked start date shows white on red, the row's other cells keep their
// red and the other row's start date is not marked; once the user types
// again the row is all red.
TEST_F(MarkedColumnTest, AMarkedCellOnARowInItsOwnColourShowsTheErrorsWhiteText) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    forms::DbGrid* units = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgUnitàImmobiliare"));
    ASSERT_TRUE(units);
    ASSERT_TRUE(UserDriver::ClickCell(*units, 0, QStringLiteral("Interno")));
    ASSERT_TRUE(UserDriver::Click(UserDriver::Button(user.ActiveWindow(), QStringLiteral("Apri: UNITA' IMMOBILIARE"))));
    forms::DbGrid* owners = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgProprietario"));
    ASSERT_TRUE(owners);
    ASSERT_EQ(owners->RowCount(), 2);
    const int cognome = owners->Columns(QStringLiteral("Cognome"))->ColIndex();
    const int inizio = owners->Columns(QStringLiteral("Data di inizio"))->ColIndex();
    // The order of the two rows is not assumed: the surname tells which one ended, and 1 - ended
    // gives the other, so 1 leads to 0.
    const int ended = owners->CellText(0, cognome) == QStringLiteral("Bianchi") ? 0 : 1;
    const int other = 1 - ended;
    // Both cells must start red, or the later checks could not tell a colour that was kept from
    // one that was never there.
    ASSERT_EQ(Fore(*owners, ended, cognome), kRed);
    ASSERT_EQ(Fore(*owners, ended, inizio), kRed);

    // There is no month 31, so the text has the shape of a date but cannot be one.
    ASSERT_TRUE(UserDriver::TypeInCell(*owners, ended, QStringLiteral("Data di inizio"), QStringLiteral("31/31/2019")));
    dialogs.answer(dialogs::Answer::Ok);
    // Clicking the other row tries to leave the edited one, which sets off the check; its box
    // opens during the click, so the answer is already queued.
    gridtyping::ClickCell(*owners, other, cognome);
    ASSERT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(" Il campo DATA DI INIZIO deve essere in formato data GG/MM/AAAA")});

    // The mark fills the cell with the same red as the row's text, so without the switch to white
    // the date would vanish into its background.
    EXPECT_EQ(Back(*owners, ended, inizio), kRed);
    EXPECT_EQ(Fore(*owners, ended, inizio), kWhite) << "the start date reads on the mark's red";
    EXPECT_NE(Back(*owners, other, inizio), kRed) << "the other row is not at fault";
    EXPECT_NE(Fore(*owners, other, inizio), kWhite);
    for (int col = 0; col < owners->ColumnCount(); ++col) {
        // Hidden and locked columns are passed over, and so is the marked one, checked above; the
        // loop makes no claim about their colours.
        if (col == inizio || !owners->Columns(col)->Visible() || owners->Columns(col)->Locked()) continue;
        EXPECT_NE(Back(*owners, ended, col), kRed) << "column " << col << " is not marked";
        EXPECT_EQ(Fore(*owners, ended, col), kRed) << "column " << col << " keeps the row's colour";
    }

    // A backspace is enough to lift the mark, although no valid date has been entered yet.
    gridtyping::Keys(QStringLiteral("\b"));
    EXPECT_NE(Back(*owners, ended, inizio), kRed);
    EXPECT_EQ(Fore(*owners, ended, inizio), kRed) << "the mark gone, the row's colour is back";
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
