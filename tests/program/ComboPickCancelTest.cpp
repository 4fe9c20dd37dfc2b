#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

namespace {

using dialogs::Answer;

// A window whose combo list moves it onto another staircase (or table), with
// a grid row typed and still pending.
struct ComboPick {
    const char* name;
    // The window opened from the menus, and the button that opens the one
    // tried from it (none: the window itself).
    const char* window;
    const char* opener;
    // The millesimal table picked first, for the values to show.
    const char* table;
    const char* combo;
    // The grid row typed: the new-row line, or the first row.
    bool newRow;
    const char* column;
    const char* typed;
    friend void PrintTo(const ComboPick& c, std::ostream* os) { *os << c.name; }
};

class ComboPickCancelTest : public ::testing::TestWithParam<ComboPick> {
protected:
    // The wizard's condominium (two staircases) with a second millesimal table.
    shell::frmMain& start() {
        program.SeedCondominium();
        program.Load();
        const QString condominio = program.Db()
                                       .OpenRecordset(QStringLiteral("SELECT [Id Condominio] FROM Ana_Condominio;"))
                                       ->Fields(0)
                                       .Value()
                                       .toString();
        for (const char* code : {"GEN", "SCA"})
            program.Insert(QStringLiteral("Ana_Tabella millesimale"),
                           {QStringLiteral("Id Condominio"), QStringLiteral("Codice tabella millesimale"),
                            QStringLiteral("Tabella millesimale")},
                           {dao::Variant(condominio.toInt()), dao::Variant(QString::fromUtf8(code)),
                            dao::Variant(QStringLiteral("Tabella ") + QString::fromUtf8(code))});
        // A band of the wizard's supplier that asks a commitment, for the commitments window to list.
        program.Db().Execute(QStringLiteral(
            "INSERT INTO Hyd_Fornitore ([Id Fornitore]) SELECT DISTINCT [Id Fornitore] FROM [Hyd_Misuratore generale]"
            " WHERE [Id Fornitore] NOT IN (SELECT [Id Fornitore] FROM Hyd_Fornitore);"));
        program.Db().Execute(QStringLiteral(
            "INSERT INTO Hyd_Fascia ([Id Fornitore], Progressivo, Fascia, [Richiesta di impegno], [Impegno minimo])"
            " SELECT DISTINCT [Id Fornitore], 99, 'Base', True, 10 FROM [Hyd_Misuratore generale];"));
        return program.Start();
    }
    static QString otherEntry(const forms::DbCombo& combo) {
        for (int entry = 0; entry < combo.count(); ++entry)
            if (combo.itemText(entry) != combo.Text()) return combo.itemText(entry);
        return {};
    }

    ProgramFixture program;
};

// "Annulla" to the save prompt of a pick in the list: the window stays on its
// record with the row as typed, and the list shows the current record again.
TEST_P(ComboPickCancelTest, AnnullaKeepsTheRecordAndTheTypedRow) {
    const ComboPick& pick = GetParam();
    shell::frmMain& main = start();
    UserDriver user(main, program.dialogs);
    ASSERT_TRUE(program.Open(QString::fromUtf8(pick.window)));
    if (*pick.opener) {
        ASSERT_TRUE(UserDriver::Click(UserDriver::Button(user.ActiveWindow(), QString::fromUtf8(pick.opener))));
    }
    QWidget& window = user.ActiveWindow();
    if (*pick.table)
        UserDriver::Choose(window.findChild<forms::DbCombo*>(QStringLiteral("dbcmbTabellaMillesimale")),
                           QString::fromUtf8(pick.table));
    auto* combo = window.findChild<forms::DbCombo*>(QString::fromUtf8(pick.combo));
    ASSERT_TRUE(combo);
    forms::DbGrid* grid = UserDriver::Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->RowCount(), 0);
    const int row = pick.newRow ? grid->RowCount() : 0;
    const QString column = QString::fromUtf8(pick.column);
    const QString typed = QString::fromUtf8(pick.typed);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, column, typed));
    const QString shown = combo->Text();
    const QString other = otherEntry(*combo);
    ASSERT_FALSE(other.isEmpty());

    program.dialogs.answer(Answer::Cancel);
    UserDriver::Choose(combo, other);

    EXPECT_EQ(program.dialogs.messages(), QStringList{QStringLiteral("Salvare le modifiche apportate ai dati?")});
    EXPECT_EQ(main.ActiveForm(), &window);
    EXPECT_EQ(combo->Text(), shown);
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->CellText(grid->EditRow(), grid->Columns(column)->ColIndex()), typed);
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ComboPickCancelTest,
    ::testing::Values(
        ComboPick{"UnitsPerStaircase", "frmAnaUnitaImmobiliare", "", "", "dbcmbScala", true, "Interno", "9"},
        ComboPick{"MillesimalValuesStaircase", "frmAnaTabellaMillesimale", "Apri: VALORI MILLESIMALI", "GEN - Tabella GEN", "dbcmbScala", false,
                  "Valore millesimale", "123"},
        ComboPick{"MillesimalValuesTable", "frmAnaTabellaMillesimale", "Apri: VALORI MILLESIMALI", "GEN - Tabella GEN", "dbcmbTabellaMillesimale", false,
                  "Valore millesimale", "123"},
        ComboPick{"UnitMetersStaircase", "frmHydMisuratore", "", "", "dbcmbScala", false, "Matricola",
                  "X9"},
        ComboPick{"CommitmentsStaircase", "frmHydImpegnoMinimo", "", "", "dbcmbScala", false, "Impegno minimo", "7"}),
    [](const ::testing::TestParamInfo<ComboPick>& info) { return std::string(info.param.name); });

}  // namespace
