/*
 * Covers the lookups behind combos and the look of grids and bound controls, against a real
 * database from the fixture. A data control reads the administrators' table and fills a combo,
 * which shows the name and stores the code. The lookup tests change the rows directly in the
 * database and then refresh, so they show what the combo keeps when its list changes under it. The
 * other tests cover length limits, the delete question, grid colours and button placement, and
 * formatting.
 */
#include "data/ui/DbComboLookups.h"

#include "ChkFixture.h"
#include "data/ui/DataForm.h"
#include "data/ui/GridCosmetics.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/XArray.h"

#include <QPushButton>

using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

class LookupsUiTest : public ChkFixture {
protected:
    // The codes run against the alphabet (Rossi is 1, Bianchi is 2), so a list in name order
    // cannot be mistaken for one in code order. The tag carries the table name from which the
    // source is built.
    LookupsUiTest() {
        addAdministrator(2, "Bianchi");
        addAdministrator(1, "Rossi");
        lookup.setDatabaseName(db().Name());
        lookup.setTag("Ana_Amministratore");
        combo.setListField("Amministratore");
        combo.setBoundColumn("Codice amministratore");
        window.setWindowTitle("Condominio");
    }

    QStringList items() {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
        return list;
    }

    // The window is declared before its two children so that it is destroyed last. They are
    // members, not heap objects, and must detach themselves before the parent would delete them.
    QWidget window;
    forms::DataControl lookup{&window};
    forms::DbCombo combo{&window};
};

}  // namespace

TEST_F(LookupsUiTest, SetDataDbComboBuildsTheSourceAndFillsTheList) {
    // Raised on purpose, to show that filling the list does not leave the combo marked as edited.
    combo.setDataChanged(true);
    data::SetDataDbCombo(lookup, combo, "", "Amministratore");
    EXPECT_EQ(lookup.RecordSource(), "SELECT DISTINCTROW *  From [Ana_Amministratore] Order By [Amministratore];");
    EXPECT_EQ(items(), QStringList({"Bianchi", "Rossi"}));
    EXPECT_EQ(combo.Tag(), "Ana_Amministratore");
    EXPECT_FALSE(combo.DataChanged());

    // The condition is passed without its keyword; Where appears in the source only when there is
    // a condition.
    data::SetDataDbCombo(lookup, combo, "[Codice amministratore]=1", "Amministratore");
    EXPECT_EQ(lookup.RecordSource(),
              "SELECT DISTINCTROW *  From [Ana_Amministratore] Where [Codice amministratore]=1 Order By [Amministratore];");
    EXPECT_EQ(items(), QStringList({"Rossi"}));
}

// The last argument decides what happens when the shown row is gone: true moves to the first row
// of the list, false blanks the combo. A row that still exists stays selected when the list grows
// from two to three.
TEST_F(LookupsUiTest, SetDataDbComboRefreshKeepsOrReplacesWhatTheComboShows) {
    data::SetDataDbCombo(lookup, combo, "", "Amministratore");
    combo.setBoundText("1");
    EXPECT_EQ(combo.Text(), "Rossi");
    combo.setDataChanged(false);
    addAdministrator(3, "Verdi");
    data::SetDataDbComboRefresh(lookup, combo, false);
    EXPECT_EQ(items().size(), 3);
    EXPECT_EQ(combo.Text(), "Rossi");
    EXPECT_EQ(combo.BoundText(), "1");
    EXPECT_FALSE(combo.DataChanged());

    db().Execute("DELETE FROM [Ana_Amministratore] WHERE [Codice amministratore]=1");
    data::SetDataDbComboRefresh(lookup, combo, true);
    EXPECT_EQ(combo.Text(), "Bianchi");
    EXPECT_EQ(combo.BoundText(), "2");

    combo.setText("Nessuno");
    data::SetDataDbComboRefresh(lookup, combo, false);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.BoundText(), "");

    // With no rows left there is no first one to choose, so even true leaves the typed text alone.
    db().Execute("DELETE FROM [Ana_Amministratore]");
    combo.setText("Nessuno");
    data::SetDataDbComboRefresh(lookup, combo, true);
    EXPECT_EQ(combo.Text(), "Nessuno");
}

// A text field passes its size on to the box, 50 for the user name. A numeric code has no limit
// and stays at 0, and a limit the box already has, here 2, is not replaced.
TEST_F(LookupsUiTest, SetMaxLengthTakesTextFieldSizesOnly) {
    data::DataForm form;
    forms::DataControl& data = *form.Data();
    data.setDatabaseName(db().Name());
    data.setRecordSource("Ana_Amministratore");
    data.Refresh();
    auto* user = new forms::TextBox(&form);
    user->setDataField("SysUtente");
    auto* code = new forms::TextBox(&form);
    code->setDataField("Codice amministratore");
    auto* cap = new forms::TextBox(&form);
    cap->setDataField("CAP");
    cap->setMaxLength(2);
    auto* grid = new forms::DbGrid(&form);
    grid->AddColumn("Nominativo", "Amministratore");
    grid->setDataSource(&data);
    form.setDbgData(grid);
    // Only the window's main grid: a further grid takes its widths when the window asks.
    auto* other = new forms::DbGrid(&form);
    other->AddColumn("Nominativo", "Amministratore");
    other->setDataSource(&data);
    form.RegisterGrid(other);

    data::SetMaxLength(form);
    EXPECT_EQ(user->MaxLength(), 50);
    EXPECT_EQ(code->MaxLength(), 0);
    EXPECT_EQ(cap->MaxLength(), 2);
    EXPECT_EQ(grid->Columns(0)->DataWidth(), 40);
    EXPECT_EQ(other->Columns(0)->DataWidth(), 0);
}

TEST_F(LookupsUiTest, DataDeleteCancelAsksAndReports) {
    // The result tells whether to cancel, so No returns true and Yes returns false. The box title
    // takes its second part from the window title set by the fixture.
    dialogs.answer(dialogs::Answer::No).answer(dialogs::Answer::Yes);
    EXPECT_TRUE(data::DataDeleteCancel(&window));
    EXPECT_EQ(statusBar.status, "_");
    EXPECT_FALSE(data::DataDeleteCancel(&window));
    EXPECT_EQ(statusBar.status, "Condominio: eliminazione effettuata");
    const auto boxes = dialogs.shown(Kind::Message);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Eliminare i dati correnti\n\n(non sarà possibile annullare questa modifica)");
    EXPECT_EQ(boxes[0].title, "Hydrova - Condominio");
    EXPECT_EQ(boxes[0].buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(boxes[0].icon, dialogs::Icon::Exclamation);
}

TEST_F(LookupsUiTest, GridLookAndTheButtonOnTheCurrentRow) {
    forms::XArray array(5, 2);
    forms::DbGrid grid(&window);
    grid.AddColumn("Interno");
    grid.AddColumn("Proprietario")->setLocked(true);
    grid.setArray(&array);
    grid.setGeometry(10, 20, 300, 200);
    QPushButton button(&window);
    button.setGeometry(320, 0, 20, 10);
    window.resize(400, 300);
    window.show();

    // Locked columns get the tint; an invalid colour means the column was left with its default.
    data::DbGrid_Initialize(grid);
    EXPECT_EQ(grid.Columns(1)->BackColor(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_FALSE(grid.Columns(0)->BackColor().isValid());

    // With no row chosen yet the button lines up with the grid's top, y 20. On row 2 it moves down
    // by that row's offset and takes the row's height, while x stays put.
    data::DbGridButton_Move(button, grid);
    EXPECT_EQ(button.y(), 20);
    grid.setRow(2);
    data::DbGridButton_Move(button, grid);
    EXPECT_EQ(button.y(), 20 + grid.RowTop(2));
    EXPECT_EQ(button.height(), grid.RowHeight());
    EXPECT_EQ(button.x(), 320);
}

// A loaded value is not an edit and setText is; formatting rewrites the text in both cases but
// must leave that flag as it found it. The pattern uses comma and point in the English way, while
// the result follows the Italian one: "1234,5" becomes "1.234,50".
TEST_F(LookupsUiTest, FormatBoundControlKeepsTheChangedFlag) {
    forms::TextBox date(&window);
    date.LoadValue(dao::Variant(QDateTime(QDate(2001, 3, 5), QTime(0, 0))));
    data::FormatBoundControl(date, "dd/mm/yyyy");
    EXPECT_EQ(date.Text(), "05/03/2001");
    EXPECT_FALSE(date.DataChanged());
    date.setText("1234,5");
    data::FormatBoundControl(date, "#,##0.00");
    EXPECT_EQ(date.Text(), "1.234,50");
    EXPECT_TRUE(date.DataChanged());
}
