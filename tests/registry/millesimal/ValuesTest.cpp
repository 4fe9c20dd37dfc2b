/*
 * Covers the window where a value per unit is entered for one millesimal table, one staircase at a
 * time. A test usually stores values, opens the window and picks a table, then types in the grid
 * or moves to the next staircase and compares the grid, the three totals and the database. Grid
 * rows exist for units even when no value is stored, so row counts in the grid and in the database
 * are checked separately. Activating the window again reloads it, which is why several tests
 * switch to the tables window and back.
 */
#include "MillesimalFixture.h"

#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/millesimal/frmAnaMillesimi.h"
#include "registry/millesimal/frmAnaTabellaMillesimale.h"
#include "registry/state/CurrentIds.h"
#include "support/UserDriver.h"

#include <QAction>
#include <QLabel>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaMillesimi;
using registry::windows::frmAnaTabellaMillesimale;

class ValuesTest : public MillesimalTest {
protected:
    frmAnaMillesimi& values() { return open<frmAnaMillesimi>(QStringLiteral("frmAnaMillesimi")); }
    // The window on the first staircase with the table picked.
    frmAnaMillesimi& valuesOf(const QString& table) {
        // Opening alone leaves the grid empty; the rows appear once a table is selected.
        frmAnaMillesimi& window = values();
        window.SelectTabella(table);
        return window;
    }
    static QString cell(frmAnaMillesimi& window, int row, int col) { return window.grid->CellText(row, col); }
    // The order is staircase, building, condominium, each wider than the one before, and the
    // expected lists below rely on it.
    static QStringList totals(frmAnaMillesimi& window) {
        return {window.lblTotaleScala->text(), window.lblTotalePalazzina->text(), window.lblTotaleCondominio->text()};
    }
};

TEST_F(ValuesTest, UnitsOfTheStaircaseAreListedWithTheirOwnersAndAZeroForAMissingValue) {
    frmAnaMillesimi& window = valuesOf(tableG);
    // Units 1, 2 and 5 share the first staircase, so three rows appear though no value has been
    // stored.
    ASSERT_EQ(window.grid->RowCount(), 3);
    EXPECT_EQ(cell(window, 0, frmAnaMillesimi::ColInterno), "1");
    // Both owners of unit 1 share one cell, separated by a line break, so a unit with two owners
    // still takes a single row.
    EXPECT_EQ(window.grid->CellValue(0, frmAnaMillesimi::ColProprietario).toString(), "Neri Luca\r\nVerdi Anna");
    EXPECT_EQ(cell(window, 1, frmAnaMillesimi::ColValore), "0");
    EXPECT_EQ(window.lblTestata()->text().contains(QStringLiteral("Scala A")), true);
    // Left unchanged, nothing is stored, also when moving on.
    data::RecMoveNext(window);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(window.txtIdScala->Text(), staircaseAB);
    EXPECT_EQ(rows(), 0);
}

// Until the user picks a table the list shows none, as the grid lists no
// value: a table shown there would seem picked, its values missing.
TEST_F(ValuesTest, BeforeATableIsPickedTheListShowsNoneAndAfterwardsTheOnePicked) {
    frmAnaMillesimi& window = values();
    EXPECT_EQ(window.IdTabellaMillesimale(), "");
    EXPECT_EQ(window.grid->RowCount(), 0);
    EXPECT_EQ(window.dbcmbTabellaMillesimale->currentText(), "");
    // A table added in the tables window, and back.
    frmAnaTabellaMillesimale& tables = open<frmAnaTabellaMillesimale>(QStringLiteral("frmAnaTabellaMillesimale"));
    addTable(condominio, QStringLiteral("A"));
    // Coming back activates the window again and reloads its list, now with one more table. The
    // reload must not select an entry by itself.
    main.ShowChild(window);
    EXPECT_EQ(window.dbcmbTabellaMillesimale->currentText(), "");
    ASSERT_TRUE(UserDriver::Choose(window.dbcmbTabellaMillesimale, QStringLiteral("S - Tabella S")));
    EXPECT_EQ(window.IdTabellaMillesimale(), tableS);
    // The same round trip after a pick: this time the choice and its three rows must survive the
    // reload.
    main.ShowChild(tables);
    main.ShowChild(window);
    EXPECT_EQ(window.dbcmbTabellaMillesimale->currentText(), "S - Tabella S");
    EXPECT_EQ(window.grid->RowCount(), 3);
}

TEST_F(ValuesTest, ACondominiumWithoutStaircasesShowsAnEmptyGridBlankTotalsAndStartsNoStaircase) {
    // The new condominium has no buildings, and therefore no staircase for the window to stand on.
    registry::frmAnaCondominio().IdCondominio = database.addCondominio(rossi, QStringLiteral("C02"));
    frmAnaMillesimi& window = values();
    window.SelectTabella(tableG);
    // An empty recordset could otherwise put the window into a new record, and saving that would
    // create a staircase.
    EXPECT_NE(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.grid->RowCount(), 0);
    EXPECT_EQ(totals(window), QStringList({"", "", ""}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ValuesTest, ATypedValueAddsOneRowAndTypingAgainChangesThatRow) {
    frmAnaMillesimi& window = valuesOf(tableG);
    // The text uses a decimal comma: "12,5" must reach the database as 12.5. Row 0 is unit 1.
    gridtyping::Paste(*window.grid, 0, frmAnaMillesimi::ColValore, dao::Variant(QStringLiteral("12,5")));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(rows(), 1);
    EXPECT_DOUBLE_EQ(stored(unit1, tableG).toDouble(), 12.5);
    // The row now exists, so this save has to change it. A second insert would make the count 2.
    gridtyping::Paste(*window.grid, 0, frmAnaMillesimi::ColValore, dao::Variant(QStringLiteral("7,25")));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(rows(), 1);
    EXPECT_DOUBLE_EQ(stored(unit1, tableG).toDouble(), 7.25);
    // The staircase total follows the saved value without reopening the window; unit 1 is the only
    // one with a value, so the total equals it.
    EXPECT_EQ(totals(window).front(), "7,25");
}

struct ValueCase {
    const char* name;
    QString typed;
    QString message;  // "" when stored
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class ValueCheckTest : public ValuesTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueCheckTest, AValueIsStoredOrRefusedWithItsMessage) {
    // The value 1 is there beforehand so that a refused entry can be told from a stored one: after
    // a refusal it must still be 1.
    store(unit1, tableG, 1);
    frmAnaMillesimi& window = valuesOf(tableG);
    const ValueCase& c = GetParam();
    if (!c.message.isEmpty()) dialogs.answer(Answer::Ok);
    gridtyping::Paste(*window.grid, 0, frmAnaMillesimi::ColValore, dao::Variant(c.typed));
    EXPECT_EQ(window.grid->Update(), c.message.isEmpty());
    EXPECT_EQ(firstMessage(), c.message);
    // The expected -3 is fixed because "Negative" is the only accepted case. Another accepted case
    // would need its own expected value in ValueCase.
    if (c.message.isEmpty()) EXPECT_DOUBLE_EQ(stored(unit1, tableG).toDouble(), -3);
    else EXPECT_DOUBLE_EQ(stored(unit1, tableG).toDouble(), 1);
}

// An empty text is refused as missing rather than stored as zero, and a negative number is
// allowed.
INSTANTIATE_TEST_SUITE_P(Checks, ValueCheckTest,
                         ::testing::Values(ValueCase{"Blank", "", " Il campo VALORE MILLESIMALE è obbligatorio"},
                                           ValueCase{"PastedText", "x", " Il campo VALORE MILLESIMALE deve essere numerico"},
                                           ValueCase{"Negative", "-3", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    std::vector<double> values;
    QString format;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class ValueFormatTest : public ValuesTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ValueFormatTest, TheValueColumnShowsAsManyDecimalsAsTheStoredValuesUseUpToFour) {
    // These are the three units of the first staircase, so a FormatCase can hold at most three
    // values; the rest stay without a row.
    const QStringList units{unit1, unit2, unit5};
    for (std::size_t i = 0; i < GetParam().values.size(); ++i) store(units[int(i)], tableG, GetParam().values[i]);
    frmAnaMillesimi& window = valuesOf(tableG);
    EXPECT_EQ(window.grid->Columns(frmAnaMillesimi::ColValore)->NumberFormat(), GetParam().format);
}

// The value with the most decimals decides for the whole column: 10, 2.125 and 3.5 use 0, 3 and 1,
// giving "0.000". Whole numbers leave the format empty, and seven decimals are cut to the limit of
// four.
INSTANTIATE_TEST_SUITE_P(Formats, ValueFormatTest,
                         ::testing::Values(FormatCase{"ZeroThreeAndOneDecimals", {10, 2.125, 3.5}, "0.000"},
                                           FormatCase{"WholeNumbers", {10, 4}, ""},
                                           FormatCase{"SevenDecimals", {1.1234567}, "0.0000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// For "G" the staircase has 10 + 2.125 = 12.125, unit 3 in the same building brings 15.125, and
// unit 4 in the other building 16.125. For "S" only unit 3 has a value, 4, so the building and the
// condominium both show 4.
TEST_F(ValuesTest, TotalsAddTheStaircaseItsBuildingAndTheCondominium) {
    store(unit1, tableG, 10);
    store(unit2, tableG, 2.125);
    store(unit3, tableG, 3);
    store(unit4, tableG, 1);
    store(unit3, tableS, 4);
    frmAnaMillesimi& window = values();
    EXPECT_EQ(totals(window), QStringList({"", "", ""}));  // no table picked yet
    EXPECT_EQ(window.grid->RowCount(), 0);
    window.SelectTabella(tableG);
    EXPECT_EQ(totals(window), QStringList({"12,125", "15,125", "16,125"}));
    window.SelectTabella(tableS);
    EXPECT_EQ(totals(window), QStringList({"", "4", "4"}));  // nothing stored in this staircase: blank, not 0
}

TEST_F(ValuesTest, ThePickedTableStaysAndEachActivationGoesBackToTheFirstStaircase) {
    frmAnaMillesimi& window = valuesOf(tableS);
    data::RecMoveNext(window);
    ASSERT_EQ(window.txtIdScala->Text(), staircaseAB);
    // Staircases are not added or deleted from here, so both menu entries are hidden. Inserimento
    // is a flag on the shared database form, so it has to be switched on again when another window
    // takes over, as checked below.
    EXPECT_FALSE(main.mnRecItem(main.iRecAddNew)->isVisible());
    EXPECT_FALSE(main.mnRecItem(main.iRecDelete)->isVisible());
    EXPECT_FALSE(data::DatabaseForm().Inserimento);

    auto& tables = open<frmAnaTabellaMillesimale>(QStringLiteral("frmAnaTabellaMillesimale"));
    EXPECT_TRUE(data::DatabaseForm().Inserimento);  // given back to the other windows
    (void)tables;
    main.ShowChild(window);
    EXPECT_EQ(window.txtIdScala->Text(), staircaseAA);
    EXPECT_EQ(window.IdTabellaMillesimale(), tableS);
    EXPECT_EQ(window.grid->RowCount(), 3);
}

TEST_F(ValuesTest, APendingValueThatFailsItsChecksIsNeitherWrittenNorDroppedAtTheNextActivation) {
    frmAnaMillesimi& window = valuesOf(tableG);
    // Moves to the second staircase, so the pending text belongs to unit 3 and not to the first
    // staircase, where an activation normally returns.
    data::RecMoveNext(window);
    gridtyping::Paste(*window.grid, 0, frmAnaMillesimi::ColValore, dao::Variant(QStringLiteral("x")));
    open<frmAnaTabellaMillesimale>(QStringLiteral("frmAnaTabellaMillesimale"));
    // Queued after the other window has opened: leaving raises no box, and the check runs when the
    // window is activated again.
    dialogs.answer(Answer::Ok);
    main.ShowChild(window);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Il campo VALORE MILLESIMALE deve essere numerico")});
    EXPECT_EQ(rows(), 0);
    // The text is still in the grid and still marked as changed, so the user can correct it.
    // Reloading the grid at this point would lose it.
    EXPECT_TRUE(window.grid->DataChanged());
    EXPECT_EQ(window.grid->CellText(0, frmAnaMillesimi::ColValore), "x");
}

TEST_F(ValuesTest, AValuePendingWhenMovingOnIsSavedThroughTheEnginesQuestion) {
    frmAnaMillesimi& window = valuesOf(tableG);
    gridtyping::Paste(*window.grid, 1, frmAnaMillesimi::ColValore, dao::Variant(QStringLiteral("3,5")));
    // Answers the question asked by the move itself. Yes writes the value for unit 2 first, and
    // then the move goes on to the next staircase.
    dialogs.answer(Answer::Yes);
    data::RecMoveNext(window);
    EXPECT_DOUBLE_EQ(stored(unit2, tableG).toDouble(), 3.5);
    EXPECT_EQ(window.txtIdScala->Text(), staircaseAB);
}

}  // namespace
