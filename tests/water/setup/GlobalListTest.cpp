/*
 * Drives one list window class under three registered names, for default fees, default bands and
 * locations, against a test database. A test stores its rows, opens the window, types into the
 * grid's pending row and commits it through the grid or the record commands, then reads back the
 * message, the grid state and the table. Rows are stored before the window opens, as the tests
 * never reload it themselves. The second namespace replaces the modal reordering window with a
 * double and checks what the list does once it returns.
 */
#include "water/setup/frmHydListaGlobale.h"

#include "WaterFixture.h"

#include "data/ui/RecordCommands.h"
#include "data/ui/ScambiaProgressivo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

#include <QPushButton>

namespace {

using water::setup::frmHydListaGlobale;

class GlobalListTest : public WaterTest {
protected:
    // This member hides the inherited open template, so the base version has to be named with its
    // class. The window type is the same whatever name is passed; the name selects the list.
    frmHydListaGlobale& open(const char* name) { return RegistryTest::open<frmHydListaGlobale>(QString::fromUtf8(name)); }

    // An empty progressivo leaves the column out of the insert altogether, which is how the
    // location rows are stored.
    void addRow(const QString& table, const QString& field, const QString& name, const dao::Variant& progressivo = {}) {
        if (progressivo.isEmpty()) database.insert(table, {field}, {dao::Variant(name)});
        else database.insert(table, {field, QStringLiteral("Progressivo")}, {dao::Variant(name), progressivo});
    }
    // Starts a row on the grid's new-row line with its name typed.
    int type(frmHydListaGlobale& window, const QString& field, const dao::Variant& value, int row = -1) {
        forms::DbGrid& grid = *window.Grid();
        // A negative row means the new-row line, whose index equals the row count: with two rows
        // stored it is 2. Passing the returned index back fills further cells of the same pending
        // row.
        if (row < 0) {
            row = grid.RowCount();
            grid.setRow(row);
        }
        grid.setCellValue(row, window.Column(field)->ColIndex(), value);
        return row;
    }
};

// own holds the numbers already stored in the window's list; expected is one above the highest of
// them, or 1 when the list is empty.
struct ProgressivoCase {
    const char* name;
    const char* window;
    const char* table;
    const char* field;
    std::vector<int> own;
    int expected;
};

void PrintTo(const ProgressivoCase& c, std::ostream* out) { *out << c.name; }

class ProgressivoTest : public GlobalListTest, public ::testing::WithParamInterface<ProgressivoCase> {};

// The other default list always holds rows up to 9: only the window's own list counts.
TEST_P(ProgressivoTest, ANewRowComesAfterTheHighestOfItsOwnList) {
    const ProgressivoCase& c = GetParam();
    // The table name decides which list is the other one. Its row numbered 9 would turn the
    // expected 6 or 1 into 10 if the window took the highest number of both lists.
    const bool fees = QString::fromUtf8(c.table).contains(QStringLiteral("Canone"));
    addRow(fees ? QStringLiteral("Hyd_Fascia (default)") : QStringLiteral("Hyd_Canone (default)"),
           fees ? QStringLiteral("Fascia") : QStringLiteral("Canone"), QStringLiteral("Altro"), dao::Variant(9));
    for (int p : c.own)
        addRow(QString::fromUtf8(c.table), QString::fromUtf8(c.field), QStringLiteral("R%1").arg(p), dao::Variant(p));
    auto& window = open(c.window);
    type(window, QString::fromUtf8(c.field), dao::Variant(QStringLiteral("Nuovo")));
    EXPECT_EQ(window.Column(QStringLiteral("Progressivo"))->Value().toLong(), c.expected);
}

// The gap in 1, 2, 5 tells the rules apart: counting rows would give 4 and filling the first hole
// 3, whereas highest plus one gives 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressivoTest,
    ::testing::Values(ProgressivoCase{"FeesWithAGap", "frmHydCanoneDefault", "Hyd_Canone (default)", "Canone", {1, 2, 5}, 6},
                      ProgressivoCase{"NoFees", "frmHydCanoneDefault", "Hyd_Canone (default)", "Canone", {}, 1},
                      ProgressivoCase{"BandsWithAGap", "frmHydFasciaDefault", "Hyd_Fascia (default)", "Fascia", {1, 2, 5}, 6},
                      ProgressivoCase{"NoBands", "frmHydFasciaDefault", "Hyd_Fascia (default)", "Fascia", {}, 1}),
    [](const ::testing::TestParamInfo<ProgressivoCase>& info) { return std::string(info.param.name); });

TEST_F(GlobalListTest, AFeeNameOfAnotherRowInAnyCaseStaysPending) {
    addRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), QStringLiteral("ACQUA"), dao::Variant(1));
    addRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), QStringLiteral("AB"), dao::Variant(2));
    auto& window = open("frmHydCanoneDefault");
    forms::DbGrid& grid = *window.Grid();
    const int row = type(window, QStringLiteral("Canone"), dao::Variant(QStringLiteral("acqua")));
    // Typed with a decimal comma; the criterion further down finds it stored as the number 1.5.
    type(window, QStringLiteral("Costo canone"), dao::Variant(QStringLiteral("1,5")), row);
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(firstMessage(), "Il CANONE   -> acqua <-   è già presente");
    // A refused row keeps its typed values and the current cell goes to the column at fault, so
    // the name can be corrected in place without retyping the cost.
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(grid.Col(), window.Column(QStringLiteral("Canone"))->ColIndex());

    // A pattern character is an ordinary one: "A*" is no duplicate of "AB".
    grid.setCellValue(row, window.Column(QStringLiteral("Canone"))->ColIndex(), dao::Variant(QStringLiteral("A*")));
    EXPECT_TRUE(grid.Update());
    // The test types neither the user nor the time: saving fills them in.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Canone (default)"),
                             QStringLiteral("[Canone]='A*' AND [Costo canone]=1.5 AND [SysUtente]='admin' AND "
                                            "[SysDataOra] Is Not Null")),
              1);
}

// With the request ticked a minimum commitment is required and the coefficient is blanked; with it
// unticked the commitment is blanked instead. One pending row is taken through both states.
TEST_F(GlobalListTest, TheCommitmentRuleOfABand) {
    auto& window = open("frmHydFasciaDefault");
    forms::DbGrid& grid = *window.Grid();
    const int ticked = type(window, QStringLiteral("Fascia"), dao::Variant(QStringLiteral("Base")));
    type(window, QStringLiteral("Costo fascia"), dao::Variant(QStringLiteral("0,5")), ticked);
    type(window, QStringLiteral("Richiesta di impegno"), dao::Variant(true), ticked);
    type(window, QStringLiteral("Coefficiente"), dao::Variant(QStringLiteral("2")), ticked);
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(firstMessage(), " Il campo IMPEGNO MINIMO è obbligatorio");
    EXPECT_TRUE(window.Column(QStringLiteral("Coefficiente"))->Value().isNull());

    // Unticked, a blank coefficient passes and the commitment goes.
    type(window, QStringLiteral("Richiesta di impegno"), dao::Variant(false), ticked);
    // Typed after the box is cleared: the 80 must not reach the table, where the query expects
    // Null.
    type(window, QStringLiteral("Impegno minimo"), dao::Variant(QStringLiteral("80")), ticked);
    EXPECT_TRUE(grid.Update());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fascia (default)"),
                             QStringLiteral("[Fascia]='Base' AND [Impegno minimo] Is Null AND [Coefficiente] Is Null")),
              1);
}

TEST_F(GlobalListTest, APointTypedInATariffIsAComma) {
    auto& window = open("frmHydFasciaDefault");
    forms::DbGrid& grid = *window.Grid();
    struct Key {
        const char* column;
        int typed;
        int expected;
    };
    // A point becomes a comma in the cost and commitment columns, a letter typed in the
    // coefficient is turned into 0, and the name column lets the point through unchanged.
    for (const Key& k : {Key{"Costo fascia", '.', ','}, Key{"Impegno minimo", '.', ','}, Key{"Coefficiente", 'a', 0},
                         Key{"Fascia", '.', '.'}}) {
        SCOPED_TRACE(k.column);
        // The expected result depends on the current column, so it is set before the signal goes
        // out. The key is then read back from the variable passed to the signal.
        grid.setCol(window.Column(QString::fromUtf8(k.column))->ColIndex());
        int key = k.typed;
        emit grid.KeyPress(key);
        EXPECT_EQ(key, k.expected);
    }
}

TEST_F(GlobalListTest, ALocationInUseByAMeterStays) {
    // Stored first in order to get key 1, the value the meter is pointed at below.
    addRow(QStringLiteral("Hyd_Ambiente"), QStringLiteral("Ambiente"), QStringLiteral("Cantina"));
    const QString meter = database.addGeneralMeter(condominio);
    database.db().Execute(QStringLiteral("UPDATE [Hyd_Misuratore generale] SET [Id Ambiente]=1 WHERE [Id Misuratore generale]=") +
                          meter);
    addRow(QStringLiteral("Hyd_Ambiente"), QStringLiteral("Ambiente"), QStringLiteral("Cortile"));
    auto& window = open("frmHydAmbiente");
    forms::DbGrid& grid = *window.Grid();
    grid.setRow(0);
    expectMessage(QStringLiteral("x"));
    EXPECT_FALSE(grid.DeleteRow());
    EXPECT_EQ(firstMessage(), "L'ambiente è indicato in uno o più misuratori: non può essere eliminato.");
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Ambiente")), 2);
    // A location no meter names goes, once the user said so.
    grid.setRow(1);
    // Unlike the refusal above, this deletion asks first, so the answer must be waiting before
    // DeleteRow runs.
    dialogs.answer(dialogs::Answer::Yes);
    EXPECT_TRUE(grid.DeleteRow());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Ambiente")), 1);
}

// Saving with nothing stored yet has no record to edit: the pending row alone is written.
class GlobalListSaveTest : public GlobalListTest, public ::testing::WithParamInterface<bool> {};

// Runs once on an empty table and once with Cortile stored. In both cases the data control is not
// editing, so the save must take its values from the grid row and finish without a message.
TEST_P(GlobalListSaveTest, SavingWritesThePendingRow) {
    if (GetParam()) addRow(QStringLiteral("Hyd_Ambiente"), QStringLiteral("Ambiente"), QStringLiteral("Cortile"));
    auto& window = open("frmHydAmbiente");
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditNone);
    type(window, QStringLiteral("Ambiente"), dao::Variant(QStringLiteral("Cantina")));
    data::RecUpdate(window);
    EXPECT_FALSE(window.Grid()->DataChanged());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Ambiente"), QStringLiteral("[Ambiente]='Cantina' AND [SysUtente]='admin'")), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(StoredRowOrNone, GlobalListSaveTest, ::testing::Bool());

}  // namespace

namespace {

// The reordering window as its callers see it: shown modally, it moves the
// first row of the list down one place, as a user would.
class ReorderDouble : public QWidget, public data::ModalForm {
public:
    explicit ReorderDouble(ProgramDatabase& database) : database_(database) {}
    void ShowModal() override {
        // The opener passes the table name through this shared state, and the changed flag goes
        // back the same way.
        data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
        // Subtracting from 3 swaps the numbers 1 and 2 in one statement. It fits only a list of
        // two rows numbered that way, which is what the test stores.
        database_.db().Execute(QStringLiteral("UPDATE [%1] SET [Progressivo] = 3 - [Progressivo];").arg(vars.DataTableName));
        vars.OrderChanged = true;
    }

private:
    ProgramDatabase& database_;
};

TEST_F(GlobalListTest, AfterAReorderTheSameRowIsCurrent) {
    windows.Register(data::kScambiaProgressivo,
                     {[this](data::Instance) -> QWidget* { return new ReorderDouble(database); }, {}});
    addRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), QStringLiteral("Primo"), dao::Variant(1));
    addRow(QStringLiteral("Hyd_Canone (default)"), QStringLiteral("Canone"), QStringLiteral("Secondo"), dao::Variant(2));
    auto& window = open("frmHydCanoneDefault");
    ASSERT_NE(window.cmdApriOrdinamento, nullptr);
    window.Grid()->setRow(0);
    window.cmdApriOrdinamento->click();
    const int canone = window.Column(QStringLiteral("Canone"))->ColIndex();
    EXPECT_EQ(window.Grid()->CellText(0, canone), "Secondo");
    // The list now reads Secondo, Primo. The current record is still Primo, so the grid's row has
    // to move from 0 to 1; keeping the index would have switched to Secondo.
    EXPECT_EQ(window.Data()->Recordset()->Value(QStringLiteral("Canone")).toString(), "Primo");
    EXPECT_EQ(window.Grid()->Row(), 1);
}

}  // namespace
