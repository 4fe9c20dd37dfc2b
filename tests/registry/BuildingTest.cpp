/*
 * Checks the building window and the grid of staircases inside it, from the proposed code to the
 * rows written. A building is saved with data::RecUpdate or by a move that asks first; a staircase
 * row stays pending in the grid until Update() or a save of the building writes it.
 * StaircaseGridTest adds one building with one staircase for the grid tests, which fill cells
 * directly or send real key events. Dialog answers are queued before the step that raises the
 * dialog, and the messages are compared afterwards.
 */
#include "RegistryFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaPalazzina.h"
#include "support/GridTyping.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using dialogs::Answer;
using registry::windows::frmAnaPalazzina;

// Column positions in the staircase grid; they must match the order in which the window lays out
// its columns.
enum { ColCodice = 2, ColScala = 3 };

class BuildingTest : public RegistryTest {
protected:
    // The "*" preset loads the condominium's buildings together, so the tests can move from one to
    // the next. With none stored the window starts on a new record.
    frmAnaPalazzina& open() {
        return RegistryTest::open<frmAnaPalazzina>(QStringLiteral("frmAnaPalazzina"), data::OpenKind::OpenOrFocus,
                                                   {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
    }
    // An empty condition counts the staircases of the whole database, not those of one building.
    int staircases(const QString& where) { return database.count(QStringLiteral("Ana_Scala"), where); }
};

TEST_F(BuildingTest, TheFirstBuildingIsProposedAsAAndItsStaircasesWaitForTheSave) {
    frmAnaPalazzina& window = open();
    ASSERT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtCodicePalazzina->Text(), "A");
    EXPECT_EQ(window.txtPalazzina->Text(), "Palazzina A");
    // A staircase row refers to its building, and the new building has no stored row to refer to
    // until the save.
    EXPECT_FALSE(window.dbgScala->isEnabled());
    EXPECT_FALSE(window.cmdApriScala->isEnabled());
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Palazzina"), QStringLiteral("[Codice palazzina] = 'A'")), 1);
    EXPECT_TRUE(window.dbgScala->isEnabled());
}

TEST_F(BuildingTest, WithEveryCodeTakenNoneIsProposedAndTheSaveFails) {
    // Splitting on an empty separator yields single characters plus empty ends, which
    // SkipEmptyParts drops: 26 letters and 10 digits make 36 buildings.
    for (const QString& code : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").split(QString(), Qt::SkipEmptyParts))
        database.addPalazzina(condominio, code);
    frmAnaPalazzina& window = open();
    // With buildings stored the window opens on one of them, so the new record has to be asked
    // for.
    data::RecAddNew(window);
    EXPECT_EQ(window.txtCodicePalazzina->Text(), "");
    // The proposed name is the word followed by the code; with no code the blank after the word
    // remains.
    EXPECT_EQ(window.txtPalazzina->Text(), "Palazzina ");
    dialogs.answer(Answer::Ok);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), " Il campo CODICE PALAZZINA è obbligatorio");
    EXPECT_EQ(database.count(QStringLiteral("Ana_Palazzina")), 36);
}

TEST_F(BuildingTest, APastedLowerCaseCodeOfAnotherBuildingIsADuplicate) {
    database.addPalazzina(condominio, QStringLiteral("A"));
    database.addPalazzina(condominio, QStringLiteral("B"));
    frmAnaPalazzina& window = open();
    // Moves from building A to B, so that the code typed next belongs to another record and not to
    // the one being edited.
    data::RecMoveNext(window);
    // setText sends no key events, so the letter stays lower case and the comparison itself has to
    // ignore case.
    window.txtCodicePalazzina->setText(QStringLiteral("a"));
    dialogs.answer(Answer::Ok);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), "Il CODICE PALAZZINA   -> a <-   è già presente");
}

// Building "A" of the current condominium with its staircase "B".
class StaircaseGridTest : public BuildingTest {
protected:
    // Runs after the base constructor and before the window is opened, so the building and its
    // staircase are there when the window loads.
    StaircaseGridTest() {
        building = database.addPalazzina(condominio, QStringLiteral("A"));
        database.addScala(building, QStringLiteral("B"));
    }
    // Types a new row at the end of the grid.
    void typeNewRow(frmAnaPalazzina& window, const QString& code, const QString& name) {
        // Rows count from 0, so the row count is the index of the empty last line: with one stored
        // staircase the new row is 1.
        const int row = window.dbgScala->RowCount();
        window.dbgScala->setRow(row);
        // An empty code is not entered at all, so the cell stays untouched, as when a user skips
        // it.
        if (!code.isEmpty()) window.dbgScala->cellEdited(row, ColCodice, dao::Variant(code));
        window.dbgScala->cellEdited(row, ColScala, dao::Variant(name));
    }
    QString building;
};

struct RowCase {
    const char* name;
    QString code;
    QString message;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class StaircaseRowTest : public StaircaseGridTest, public ::testing::WithParamInterface<RowCase> {};

// "b" clashes with the stored "B", so codes are compared without regard to case within a building.
TEST_P(StaircaseRowTest, ARowFailingItsChecksStaysAsTyped) {
    frmAnaPalazzina& window = open();
    typeNewRow(window, GetParam().code, QStringLiteral("Scala nuova"));
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(window.dbgScala->Update());
    EXPECT_EQ(dialogs.messages(), QStringList{GetParam().message});
    // The name was the last cell filled, so standing on the code shows that the refusal moved the
    // grid there.
    EXPECT_EQ(window.dbgScala->Col(), ColCodice);
    EXPECT_TRUE(window.dbgScala->DataChanged());
    EXPECT_EQ(staircases({}), 1);
}

INSTANTIATE_TEST_SUITE_P(Checks, StaircaseRowTest,
                         ::testing::Values(RowCase{"EmptyCode", "", " Il campo CODICE è obbligatorio"},
                                           RowCase{"CodeTwiceInTheBuilding", "b",
                                                   "Il CODICE DELLA SCALA  -> b  <-   è già presente"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row refused for its code leaves the grid on the code, however the user
// left the row: the next letter typed replaces the code, not the name.
TEST_F(StaircaseGridTest, ARowRefusedForItsCodePutsTheCodeColumnCurrent) {
    // Each entry leaves the refused row in its own way: to the next cell, to the next line, or by
    // a click on the stored row 0.
    const struct {
        const char* how;
        std::function<void(forms::DbGrid&)> leave;
    } moves[] = {{"Tab", [](forms::DbGrid&) { gridtyping::Keys("\t"); }},
                 {"Down", [](forms::DbGrid&) { gridtyping::Key(Qt::Key_Down); }},
                 {"click", [](forms::DbGrid& grid) { gridtyping::ClickCell(grid, 0, ColScala); }}};
    frmAnaPalazzina& window = open();
    forms::DbGrid& grid = *window.dbgScala;
    const int row = grid.RowCount();
    for (const auto& move : moves) {
        SCOPED_TRACE(move.how);
        // Messages pile up over the rounds, and the check below expects exactly one.
        dialogs.clear();
        // The tab inside the text moves from the code cell to the name cell, so both cells are
        // typed in one go.
        gridtyping::TypeKeys(grid, row, ColCodice, QStringLiteral("B\tScala bis"));
        dialogs.answer(Answer::Ok);
        move.leave(grid);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Il CODICE DELLA SCALA  -> B  <-   è già presente")});
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(grid.Col(), ColCodice);
        gridtyping::Keys(QStringLiteral("x"));
        // The typed "x" is raised to a capital and replaces the refused "B"; had it been appended
        // the cell would read "BX".
        EXPECT_EQ(grid.EditText(row, ColCodice), "X");
        EXPECT_EQ(grid.EditText(row, ColScala), "Scala bis");
        // The "x" has left a cell being edited inside a changed row, so Escape is sent twice. The
        // next round types on the same row and needs it unchanged, hence the ASSERT.
        gridtyping::Key(Qt::Key_Escape);
        gridtyping::Key(Qt::Key_Escape);
        ASSERT_FALSE(grid.DataChanged());
    }
    EXPECT_EQ(staircases({}), 1);
}

// The building is gone, not unsaved: the user is told so and the row has
// nothing left to be written to, so the grid lets it go.
TEST_F(StaircaseGridTest, ARowOfABuildingDeletedMeanwhileIsRefused) {
    frmAnaPalazzina& window = open();
    // Deleted through the database, so the open window still shows the building and learns of the
    // loss only when the row is written.
    database.db().Execute(QStringLiteral("DELETE FROM [Ana_Palazzina];"));
    typeNewRow(window, QStringLiteral("C"), QStringLiteral("Scala C"));
    dialogs.answer(Answer::Ok);
    // True here means that the grid has nothing left pending, not that the row was stored.
    EXPECT_TRUE(window.dbgScala->Update());
    EXPECT_EQ(dialogs.messages(), QStringList{data::kRecordNonPiuPresente});
    EXPECT_FALSE(window.dbgScala->DataChanged());
    // Zero covers the staircase stored by the fixture too: it went together with its building.
    EXPECT_EQ(staircases({}), 0);
}

TEST_F(StaircaseGridTest, EscLeavesTheStoredRowUnchanged) {
    frmAnaPalazzina& window = open();
    window.dbgScala->setRow(0);
    // Changes the cell in the grid alone; the stored row is not touched until Update(), which this
    // test never calls.
    window.dbgScala->cellEdited(0, ColScala, dao::Variant(QStringLiteral("Altro nome")));
    window.dbgScala->setFocus();
    QTest::keyClick(window.dbgScala, Qt::Key_Escape);
    EXPECT_FALSE(window.dbgScala->DataChanged());
    EXPECT_EQ(window.dbgScala->CellText(0, ColScala), "Scala B");
    EXPECT_EQ(staircases(QStringLiteral("[Scala] = 'Scala B'")), 1);
}

// A row pending in the grid is a change of the building: a move asks to save
// it, and the saved staircase is linked to every general meter.
TEST_F(StaircaseGridTest, APendingRowAsksToSaveOnAMoveAndIsLinked) {
    // The second building gives the move somewhere to go; the two meters added next account for
    // the two links expected at the end.
    database.addPalazzina(condominio, QStringLiteral("D"));
    database.addGeneralMeter(condominio);
    database.addGeneralMeter(condominio);
    frmAnaPalazzina& window = open();
    typeNewRow(window, QStringLiteral("C"), QStringLiteral("Scala C"));
    // The active control is the building's name, which has not changed, so the prompt can come
    // only from the row pending in the grid.
    window.setActiveControl(window.txtPalazzina);
    dialogs.answer(Answer::Yes);
    data::RecMoveNext(window);
    EXPECT_EQ(dialogs.messages(), QStringList{data::kSavePrompt});
    EXPECT_EQ(window.txtCodicePalazzina->Text(), "D");
    // Looked up by code and building, since a staircase code is unique only inside its building.
    const QString added = database.value(QStringLiteral("SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala] = 'C' "
                                                        "AND [Id Palazzina] = ") +
                                         building)
                              .toString();
    // An empty id would leave the condition below without a value, so the test stops here.
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala"), QStringLiteral("[Id Scala] = ") + added), 2);
}

// Keys typed as a user types them, each to the widget that has the focus:
// the first key on a cell not yet opened opens it and is its first character,
// and Record > Salva on the condominium's only building writes the row.
TEST_F(StaircaseGridTest, KeysTypedOnTheNewRowLandInTheirCellsAndAreSaved) {
    frmAnaPalazzina& window = open();
    window.activateWindow();
    // focusWidget() is null while no window of the application is active, and the key events below
    // would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int row = window.dbgScala->RowCount();
    window.dbgScala->setFocus();
    window.dbgScala->setRow(row);
    window.dbgScala->setCol(ColCodice);
    // The focus is asked for again at each character: the first key opens the cell editor, which
    // takes the focus, and the rest must go there.
    const auto type = [](const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    type(QStringLiteral("A"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QStringLiteral("Scala A"));
    EXPECT_EQ(window.dbgScala->EditText(row, ColCodice), "A");
    EXPECT_EQ(window.dbgScala->EditText(row, ColScala), "Scala A");
    // The grid's Update() is not called: saving the building must write the pending row as well.
    data::RecUpdate(window);
    EXPECT_EQ(staircases(QStringLiteral("[Codice scala] = 'A' AND [Scala] = 'Scala A'")), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
