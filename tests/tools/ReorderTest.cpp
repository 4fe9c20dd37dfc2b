/*
 * Drives the window that moves rows up and down by exchanging sequence numbers, and checks the
 * outcome in three places: the list on screen, the Progressivo values in the database and the
 * OrderChanged flag. A test usually calls load(), which fills the state shared through
 * data::frmScambiaProgressivo() before Form_Load reads it, then selects a row and sends a command
 * by its caption. Confirmation is on after loading, so a test that wants a move without the
 * question calls confirmOff first. Answers to message boxes are given before the command that
 * raises them.
 */
#include "ToolsFixture.h"

#include "data/ui/ScambiaProgressivo.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "support/AnswerNames.h"
#include "tools/Install.h"
#include "tools/frmScambiaProgressivo.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

using dialogs::Answer;

namespace {

const QString kUnits = QStringLiteral("Ana_Unità immobiliare");
// The rows as the unit record lists them: every staircase, in building, staircase and sequence order.
const QString kUnitRows = QStringLiteral(
    "SELECT [Ana_Palazzina].[Palazzina], [Ana_Scala].[Id Scala], [Ana_Scala].[Scala], "
    "[Ana_Unità immobiliare].[Id Unità immobiliare], [Ana_Unità immobiliare].[Interno] "
    "FROM ([Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]) "
    "INNER JOIN [Ana_Unità immobiliare] ON [Ana_Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala] "
    "ORDER BY [Codice palazzina], [Codice scala], [Progressivo];");
const QString kStaircaseOnly = QStringLiteral("Lo scambio può essere eseguito solo tra unità immobiliari che hanno la stessa scala.");
const QString kTitle = QStringLiteral("Cambia ordine di sequenza");

// Staircase A with units 1 to 4 and staircase B with units 1 and 2, each unit's
// sequence number its code; the reorder window registered.
class ReorderTest : public ToolsTest {
protected:
    // The units list collects the keys in the order added, so indexes 0 to 3 are staircase A and 4
    // and 5 are staircase B. The shared state is emptied first, because some tests leave the root
    // field or the message unset and would otherwise run on values from an earlier test.
    ReorderTest() {
        tools::RegisterWindows(registry);
        data::frmScambiaProgressivo() = {};
        const QString building = program.addPalazzina(
            program.addCondominio(program.addAdministrator(1, QStringLiteral("Amm")), QStringLiteral("C1")), "A");
        const QString a = program.addScala(building, "A");
        const QString b = program.addScala(building, "B");
        for (int code = 1; code <= 4; ++code) units << program.addUnit(a, code);
        for (int code = 1; code <= 2; ++code) units << program.addUnit(b, code);
    }

    // The window loaded on the variables, not shown.
    std::unique_ptr<tools::frmScambiaProgressivo> load(const QString& root = QStringLiteral("Id Scala"),
                                                       const QString& message = kStaircaseOnly) {
        // The window takes its table, query, root field and message from these variables, so they
        // must be set before Form_Load. Loading also writes back: it fills ProgFieldName and
        // replaces an empty message with a default one.
        data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
        vars.DataTableName = kUnits;
        vars.DataRecordSource = kUnitRows;
        vars.RootFieldName = root;
        vars.MsgIncompatibilita = message;
        auto window = std::make_unique<tools::frmScambiaProgressivo>();
        window->Form_Load();
        return window;
    }

    // Making the item current also selects it, and the move commands go by the selection.
    static void select(tools::frmScambiaProgressivo& window, int row) {
        window.ListView->setCurrentItem(window.ListView->topLevelItem(row));
    }
    // This toggles rather than clears: one call after loading turns the question off, a second
    // would turn it on again.
    static void confirmOff(tools::frmScambiaProgressivo& window) { window.tbConferma->trigger(); }
    // Gives -1 when no row is current.
    static int selected(tools::frmScambiaProgressivo& window) {
        return window.ListView->indexOfTopLevelItem(window.ListView->currentItem());
    }
    // Each row as "Palazzina/Scala/Interno".
    static QStringList rows(tools::frmScambiaProgressivo& window) {
        QStringList texts;
        for (int row = 0; row < window.ListView->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < window.ListView->columnCount(); ++column)
                cells << window.ListView->topLevelItem(row)->text(column);
            texts << cells.join('/');
        }
        return texts;
    }
    // The sequence numbers of the units, in the order they were added.
    QList<int> sequence() {
        // Each value is read by its unit's key, not from a sorted query, so a swap shows as two
        // numbers changing places: moving the first unit down turns 1, 2 into 2, 1.
        QList<int> values;
        for (const QString& id : units)
            values << program.value("SELECT [Progressivo] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = " + id)
                          .toInteger();
        return values;
    }

    data::WindowRegistry registry;
    // Holds a pointer to the registry above, so it must be declared after it: members are
    // destroyed in reverse order, and the registry then outlives its installation.
    platform::Installation<data::WindowRegistry> installedRegistry{data::SetWindows, &registry};
    QStringList units;
};

// The query returns five columns but three are shown: the two key columns stay out of the list, so
// column 2 is Interno. Progressivo is only in the ORDER BY, yet loading still has to find it as
// the field to exchange.
TEST_F(ReorderTest, TheListShowsTheRowsWithoutKeysInTheSourceOrder) {
    auto window = load();
    EXPECT_EQ(window->windowTitle(), "Cambia l'ordine sequenziale dei dati");
    EXPECT_EQ(window->lblTitolo->text(), "Unità immobiliare");
    EXPECT_EQ(rows(*window), QStringList({"Palazzina A/Scala A/1", "Palazzina A/Scala A/2", "Palazzina A/Scala A/3",
                                          "Palazzina A/Scala A/4", "Palazzina A/Scala B/1", "Palazzina A/Scala B/2"}));
    EXPECT_EQ(window->ListView->headerItem()->text(2), "Interno");
    EXPECT_EQ(data::frmScambiaProgressivo().ProgFieldName, "Progressivo");
    EXPECT_TRUE(window->mnOpzioniConferma->isChecked());
    EXPECT_TRUE(window->tbConferma->isChecked());
}

// Row 3 is the last unit of staircase A and row 4 the first of staircase B, so their Id Scala
// differs. Confirmation is still on here, and the single box shows that the refusal comes instead
// of the question, not after it.
TEST_F(ReorderTest, NeighboursOnTwoStaircasesAreRefusedWithTheCallersReason) {
    auto window = load();
    dialogs.answer(Answer::Ok);
    select(*window, 3);
    window->Command("Sposta in giù");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Non si può eseguire lo scambio delle righe:\n\n" + kStaircaseOnly);
    EXPECT_EQ(dialogs.shown()[0].title, kTitle);
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(sequence(), QList<int>({1, 2, 3, 4, 1, 2}));
    EXPECT_FALSE(data::frmScambiaProgressivo().OrderChanged);
}

// An empty root field switches the staircase check off. The units at rows 3 and 4 hold 4 and 1,
// and these are exchanged across the staircases. The caption is sent in capitals to show that
// letter case, the accented one included, does not matter.
TEST_F(ReorderTest, WithoutARootFieldAnyNeighboursSwap) {
    auto window = load(QString(), QString());
    EXPECT_EQ(data::frmScambiaProgressivo().MsgIncompatibilita, "Non si può eseguire lo scambio delle righe.");
    confirmOff(*window);
    select(*window, 3);
    window->Command("SPOSTA IN GIÙ");
    EXPECT_EQ(sequence(), QList<int>({1, 2, 3, 1, 4, 2}));
    // The rows are exchanged on screen without running the query again. A fresh query would sort
    // by staircase first and put a unit of staircase B at row 4.
    EXPECT_EQ(rows(*window)[4], "Palazzina A/Scala A/4");
    EXPECT_TRUE(data::frmScambiaProgressivo().OrderChanged);
}

// Only one answer is given, so the later move with the option off must not ask. That move also
// relies on row 0 still being selected after the No.
TEST_F(ReorderTest, TheConfirmationIsAskedWhileTheOptionIsOn) {
    auto window = load();
    dialogs.answer(Answer::No);
    select(*window, 0);
    window->Command("Sposta in giù");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Vuoi spostare la riga selezionata?");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown()[0].title, kTitle);
    EXPECT_EQ(sequence(), QList<int>({1, 2, 3, 4, 1, 2}));
    EXPECT_FALSE(data::frmScambiaProgressivo().OrderChanged);

    // The menu item and the button are one option.
    window->mnOpzioniConferma->trigger();
    EXPECT_FALSE(window->tbConferma->isChecked());
    window->Command("Sposta in giù");
    EXPECT_EQ(sequence(), QList<int>({2, 1, 3, 4, 1, 2}));
    window->tbConferma->trigger();
    EXPECT_TRUE(window->mnOpzioniConferma->isChecked());
}

// The row starting with 1 takes its neighbour's number at each step, so its value goes 2, 3, 4
// while the units it passes drop to 1, 2 and 3. Three commands without selecting again work only
// because the selection travels with the row.
TEST_F(ReorderTest, TheSelectionFollowsTheMovedRowAndStopsAtTheEnds) {
    auto window = load(QString(), QString());
    confirmOff(*window);
    select(*window, 0);
    // Row 0 has no neighbour above, so this changes nothing and raises no box.
    window->Command("Sposta in su");
    for (int move = 0; move < 3; ++move) window->Command("Sposta in giù");
    EXPECT_EQ(selected(*window), 3);
    EXPECT_EQ(sequence(), QList<int>({4, 1, 2, 3, 1, 2}));
    select(*window, 5);
    window->Command("Sposta in giù");
    // Clearing the selection leaves the current item at row 5. If the command went by the current
    // item, the two units of staircase B would be exchanged here.
    window->ListView->clearSelection();
    window->Command("Sposta in su");
    EXPECT_EQ(sequence(), QList<int>({4, 1, 2, 3, 1, 2}));
    EXPECT_TRUE(dialogs.shown().empty());
}

// All four units of staircase A hold 7, so exchanging the numbers leaves the table as it was while
// the two rows still change places in the list. OrderChanged is set all the same, so it reports a
// completed move and not a difference in the stored values.
TEST_F(ReorderTest, EqualSequenceValuesSwapOnScreenOnly) {
    program.db().Execute("UPDATE [Ana_Unità immobiliare] SET [Progressivo] = 7 WHERE [Id Scala] = 1");
    auto window = load();
    confirmOff(*window);
    select(*window, 0);
    window->Command("Sposta in giù");
    EXPECT_EQ(sequence(), QList<int>({7, 7, 7, 7, 1, 2}));
    EXPECT_EQ(rows(*window).mid(0, 2), QStringList({"Palazzina A/Scala A/2", "Palazzina A/Scala A/1"}));
    EXPECT_TRUE(data::frmScambiaProgressivo().OrderChanged);
}

// Both writes are one transaction: a failing second write leaves the first undone.
class FailingSecondWrite : public ReorderTest, public ::testing::WithParamInterface<Answer> {};

// The trigger refuses an update of the first unit, which is the row being moved, and lets its
// neighbour's update through. Values still reading 1, 2 afterwards show that no half of the swap
// was kept. The list must not run ahead of the table either, so row 0 stays where it was.
TEST_P(FailingSecondWrite, LeavesBothValuesAsTheyWere) {
    program.db().connection().exec(
        "CREATE TRIGGER refuse_first BEFORE UPDATE ON [Ana_Unità immobiliare] WHEN OLD.[Id Unità immobiliare] = " +
        units[0] + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto window = load();
    confirmOff(*window);
    dialogs.answer(GetParam());
    select(*window, 0);
    window->Command("Sposta in giù");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("Nel modulo 'Sposta_ScambiaProgressivo'"));
    EXPECT_EQ(sequence(), QList<int>({1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(rows(*window)[0], "Palazzina A/Scala A/1");
    EXPECT_FALSE(data::frmScambiaProgressivo().OrderChanged);
}

// Whichever way the user leaves the error box, the result has to be the same.
INSTANTIATE_TEST_SUITE_P(TerminaOrIgnora, FailingSecondWrite, ::testing::Values(Answer::Abort, Answer::Ignore));

// The neighbour is deleted after the list was filled, so it exists only on screen when the move is
// made. The reload brings the list down from 6 rows to 5, and the selected unit keeps its 1: no
// number is written when one of the two rows is gone.
TEST_F(ReorderTest, AVanishedRowIsToldAndTheListReloaded) {
    auto window = load();
    confirmOff(*window);
    program.db().Execute("DELETE FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = " + units[1]);
    dialogs.answer(Answer::Ok);
    select(*window, 0);
    window->Command("Sposta in giù");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "La riga selezionata non esiste più: l'elenco viene ricaricato.");
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].title, kTitle);
    EXPECT_EQ(window->ListView->topLevelItemCount(), 5);
    EXPECT_EQ(program.value("SELECT [Progressivo] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = " +
                            units[0])
                  .toInteger(),
              1);
    EXPECT_FALSE(data::frmScambiaProgressivo().OrderChanged);
}

// The root field and message stay empty from the fixture's reset. Progressivo is not among the
// columns shown, which makes Fascia column 0 and the yes/no field column 2. Fields without a value
// appear as empty text, hence the runs of slashes in the expected rows.
TEST_F(ReorderTest, AYesNoFieldOutsideTheFirstColumnReadsSiOrNo) {
    for (const char* values : {"1, 'Base', True", "2, 'Agevolata', False"})
        program.db().Execute(QString("INSERT INTO [Hyd_Fascia (default)] ([Progressivo], [Fascia], [Richiesta di impegno]) "
                                     "VALUES (%1)").arg(values));
    data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
    vars.DataTableName = "Hyd_Fascia (default)";
    vars.DataRecordSource = "SELECT [Hyd_Fascia (default)].* FROM [Hyd_Fascia (default)] ORDER BY [Progressivo];";
    tools::frmScambiaProgressivo window;
    window.Form_Load();
    EXPECT_EQ(window.ListView->headerItem()->text(0), "Fascia");
    EXPECT_EQ(window.ListView->columnCount(), 6);
    EXPECT_EQ(rows(window), QStringList({"Base//Si///", "Agevolata//No///"}));
}

// A data window over the units of staircase A, as the unit record calls the window.
TEST_F(ReorderTest, TheCallerComesBackOnTheMovedRecord) {
    auto caller = openTable(kUnits, "SELECT * FROM [Ana_Unità immobiliare] WHERE [Id Scala] = 1 ORDER BY [Progressivo];");
    const auto done = OnModal([](QWidget& modal) {
        auto& window = dynamic_cast<tools::frmScambiaProgressivo&>(modal);
        confirmOff(window);
        select(window, 0);
        for (int move = 0; move < 3; ++move) window.Command("Sposta in giù");
        window.Command("Chiudi");
    });
    EXPECT_TRUE(data::ScambiaProgressivo_Show(*caller, kUnitRows, "Id Scala", kStaircaseOnly));
    EXPECT_EQ(caller->Data()->Recordset()->Value("Id Unità immobiliare").toString(), units[0]);
    EXPECT_EQ(caller->Data()->Recordset()->AbsolutePosition(), 3);
}

// With the window's name taken out of the registry there is nothing to open, and the caller learns
// it from the false result.
TEST_F(ReorderTest, AnUnregisteredWindowShowsNothing) {
    registry.Unregister(data::kScambiaProgressivo);
    auto caller = openTable(kUnits, "SELECT * FROM [Ana_Unità immobiliare];");
    EXPECT_FALSE(data::ScambiaProgressivo_Show(*caller, kUnitRows));
}

}  // namespace
