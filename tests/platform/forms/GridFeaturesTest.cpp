/*
 * Drives a DbGrid over an in-memory array through its display and editing features: translated
 * drop-downs, multi-line rows, row styles, frozen columns, cell buttons, a popup menu and band
 * captions. A drop-down takes its rows from a data control on a fresh database, so that control
 * must be refreshed before its rows can be seen. Edits go from the cell editor to the array when
 * Update() succeeds, and the tests compare the array with what the grid shows. The frozen part is
 * a second QTableView inside the grid, so many checks compare the two views' geometry.
 */
#include "platform/forms/DbGrid.h"

#include "FormsDb.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridBandHeader.h"
#include "platform/forms/GridDropDownEditor.h"
#include "platform/forms/XArray.h"
#include "support/GridTyping.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QFont>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using forms::DbGrid;

namespace {

// Rows of an owners grid: id of the person, surname, share, note.
class GridFeaturesTest : public ::testing::Test {
protected:
    // Column 0 stores a person's id and shows the name, because the drop-down translates "Id
    // Amministratore" into "Amministratore". The ids 1 to 3 put in the array must exist in the
    // fresh table for that lookup to work.
    GridFeaturesTest() : array(3, 4) {
        db.addAdministrators(3);
        people.setDatabaseName(db.path());
        people.setRecordSource("SELECT [Id Amministratore], [Amministratore], [Codice amministratore] FROM "
                               "[Ana_Amministratore] ORDER BY [Amministratore]");
        people.Refresh();
        dropDown.setRowSource(&people);
        dropDown.setListField("Amministratore");
        dropDown.setBoundField("Id Amministratore");
        dropDown.setValueTranslate(true);
        for (int r = 0; r < 3; ++r) {
            array.setValue(r, 0, dao::Variant(r + 1));
            array.setValue(r, 1, dao::Variant(1234.5 * (r + 1)));
            array.setValue(r, 2, dao::Variant("prima\r\nseconda"));
        }
        grid.AddColumn("Persona")->setDropDown(&dropDown);
        grid.AddColumn("Importo")->setNumberFormat("#,##0.00");
        grid.AddColumn("Nota")->setMultiLine(true);
        grid.AddColumn("Apri")->setButton(true);
        grid.setArray(&array);
        grid.resize(400, 200);
        grid.show();
    }

    // Members are destroyed from last to first, so the grid goes before the array and the
    // drop-down it points to, and the scripted dialogs stay installed until the end.
    ScriptedDialogs dialogs;
    FormsDb db;
    forms::DataControl people;
    forms::GridDropDown dropDown;
    forms::XArray array;
    DbGrid grid;
};

}  // namespace

// Display and storage differ: id 2 is shown as "Amm 02" while the cell value stays 2. 1234.5 * 2
// is 2469, shown with Italian separators as "2.469,00".
TEST_F(GridFeaturesTest, CellsShowTranslatedNumberFormattedAndMultiLineValues) {
    EXPECT_EQ(grid.CellText(1, 0), "Amm 02");
    EXPECT_EQ(grid.CellValue(1, 0), dao::Variant(2));
    EXPECT_EQ(grid.CellText(1, 1), "2.469,00");
    EXPECT_EQ(grid.CellText(0, 2), "prima\nseconda");
}

TEST_F(GridFeaturesTest, RowsAreAsHighAsTheLinesOfTheirMultiLineCellsInBothParts) {
    array.setValue(1, 2, dao::Variant("una riga"));
    array.setValue(2, 2, dao::Variant("prima\r\nseconda\r\nterza"));
    // Three frozen columns put the multi-line "Nota" in the frozen part, so the grid's own rows
    // have to keep the same heights as the rows there.
    grid.setFrozenColumns(3);
    grid.ReBind();
    auto* frozen = grid.findChild<QTableView*>();
    ASSERT_NE(frozen, nullptr);
    const int one = grid.RowHeight();
    const int line = grid.fontMetrics().lineSpacing();
    // The first line is included in the plain row height, and each further line adds one line
    // spacing: three lines give one + 2 * line.
    const int expected[] = {one + line, one, one + 2 * line};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(grid.rowHeight(row), expected[row]) << row;
        EXPECT_EQ(frozen->rowHeight(row), expected[row]) << row;
    }
    array.setValue(0, 2, dao::Variant("ora una"));
    // The array does not tell the grid about direct changes; after rebinding, the row must also
    // shrink back, not just grow.
    grid.ReBind();
    EXPECT_EQ(grid.rowHeight(0), one);
    EXPECT_EQ(frozen->rowHeight(0), one);
}

// Typed text of a translated column stands for the value of the one row
// that shows it; only a choice in the list reports the row.
TEST_F(GridFeaturesTest, ADropDownChoiceStoresTheBoundValueAndReportsTheRow) {
    // Never cleared between the rounds, so the typed round has to come first: it must find the
    // hash still empty, whereas after a choice it would find the earlier row.
    QHash<QString, dao::Variant> chosen;
    QObject::connect(&grid, &DbGrid::DropDownChosen, [&](int col, const QHash<QString, dao::Variant>& fields) {
        EXPECT_EQ(col, 0);
        chosen = fields;
    });
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick);
        // Qt deletes closed editors later, from the event loop. Without this, findChild below
        // could return the editor of the previous round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
        const QModelIndex cell = grid.model()->index(0, 0);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto* editor = grid.findChild<forms::GridDropDownEditor*>();
        ASSERT_NE(editor, nullptr);
        // Typing then replaces the name already in the cell instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, pick ? "amm 03" : "amm 02");
        if (pick) {
            // The list starts with no current row, so the first Down lands on its first match.
            QTest::keyClick(editor->List(), Qt::Key_Down);
            QTest::keyClick(editor->List(), Qt::Key_Return);
        }
        ASSERT_TRUE(grid.Update());
        EXPECT_EQ(array.Value(0, 0), dao::Variant(pick ? 3 : 2));
        // A missing key gives a default Variant, which is what the typed round expects.
        EXPECT_EQ(chosen.value("Codice amministratore"), pick ? dao::Variant(3) : dao::Variant());
    }
}

// Opened in a cell, the list is as tall as its rows, under its captions.
TEST_F(GridFeaturesTest, TheListOpensTallEnoughForItsRows) {
    // Six more people join the three of the fixture, which gives the nine entries expected below.
    // The data control must be refreshed to see them.
    for (int code = 4; code <= 9; ++code)
        db.db().Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Amministratore]) "
                                       "VALUES (%1, 'Amm %1')")
                            .arg(code));
    people.Refresh();
    // The keys that follow go to the focused widget, so the window has to be active.
    grid.window()->activateWindow();
    gridtyping::ClickCell(grid, 0, 0);
    gridtyping::Key(Qt::Key_F2);  // opens the cell's editor
    gridtyping::Key(Qt::Key_F4);
    EXPECT_EQ(gridtyping::ListEntriesShown(), 9);
    gridtyping::Key(Qt::Key_Escape);
}

// Two people with the same surname and name, as an owners grid lists them.
class DropDownRowTest : public ::testing::Test {
protected:
    // Sorted by surname and then by id, the rows are Bianchi, Rossi of Roma and Rossi of Milano,
    // so the second Rossi is the one from Milano. Here the drop-down has no bound field: the cell
    // stores the surname itself, and the id reaches the hidden "Id" column through the signal.
    DropDownRowTest() : array(1, 3) {
        for (const char* place : {"Roma", "Milano"})
            db.db().Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Cognome], [Nome], [Comune]) "
                                           "VALUES ('Rossi', 'Mario', '%1')")
                                .arg(place));
        db.db().Execute("INSERT INTO [Ana_Amministratore] ([Cognome], [Nome]) VALUES ('Bianchi', 'Anna')");
        people.setDatabaseName(db.path());
        people.setRecordSource("SELECT * FROM [Ana_Amministratore] ORDER BY [Cognome], [Id Amministratore]");
        people.Refresh();
        dropDown.setRowSource(&people);
        dropDown.setListField("Cognome");
        dropDown.setColumnHeaders(false);
        for (const char* field : {"Cognome", "Nome", "Comune", "Id Amministratore"}) dropDown.AddColumn(field);
        // Hidden from the list, yet its value still comes with the chosen row, and the handler
        // below relies on it.
        dropDown.setColumnVisible("Id Amministratore", false);
        grid.AddColumn("Id")->setVisible(false);
        grid.AddColumn("Cognome")->setDropDown(&dropDown);
        grid.AddColumn("Nome");
        grid.setArray(&array);
        // A choice fills the row's other cells here; typed text sends no signal, so it leaves them
        // as they were.
        QObject::connect(&grid, &DbGrid::DropDownChosen, [this](int, const QHash<QString, dao::Variant>& fields) {
            grid.Columns("Id")->setValue(fields.value("Id Amministratore"));
            grid.Columns("Nome")->setValue(fields.value("Nome"));
        });
        grid.resize(400, 200);
        grid.show();
    }

    // Opens the surname cell of the first row and types into it without closing the editor, so the
    // caller can go on to the list or to Update(). Returns null when no editor opened, which
    // callers must check.
    forms::GridDropDownEditor* typeIn(const QString& text) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
        const QModelIndex cell = grid.model()->index(0, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto* editor = grid.findChild<forms::GridDropDownEditor*>();
        if (editor) QTest::keyClicks(editor, text);
        return editor;
    }
    // Expects a place that occurs once in the table, as Roma and Milano do, since it reads the
    // first record found.
    dao::Variant idOf(const QString& place) {
        auto rs = db.db().OpenRecordset("SELECT [Id Amministratore] FROM [Ana_Amministratore] WHERE [Comune] = '" +
                                        place + "'");
        return rs->Value("Id Amministratore");
    }

    ScriptedDialogs dialogs;
    FormsDb db;
    forms::DataControl people;
    forms::GridDropDown dropDown;
    forms::XArray array;
    DbGrid grid;
};

TEST_F(DropDownRowTest, TheListOpensWhileTypingWithTheWindowsColumns) {
    forms::GridDropDownEditor* editor = typeIn("ros");
    ASSERT_NE(editor, nullptr);
    QTableView* list = editor->List();
    EXPECT_TRUE(list->isVisible());
    // The typed "ros" matches both Rossi regardless of case and leaves Bianchi out.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->columnCount(), 3);  // the id stays out of sight
    EXPECT_EQ(list->model()->index(1, 2).data().toString(), "Milano");
    EXPECT_FALSE(list->horizontalHeader()->isVisible());
}

TEST_F(DropDownRowTest, ChoosingTheSecondOfTwoEqualNamesTakesTheSecondRow) {
    forms::GridDropDownEditor* editor = typeIn("ros");
    ASSERT_NE(editor, nullptr);
    // The first Down selects the first Rossi and the second Down the other, so the names being
    // equal cannot decide which id is stored.
    QTest::keyClick(editor->List(), Qt::Key_Down);
    QTest::keyClick(editor->List(), Qt::Key_Down);
    QTest::keyClick(editor->List(), Qt::Key_Return);
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.Value(0, 0), idOf("Milano"));
    // The choice replaces the typed "ros" with the full surname of the row.
    EXPECT_EQ(array.Value(0, 1).toString(), "Rossi");
    EXPECT_EQ(array.Value(0, 2).toString(), "Mario");
}

// Typed text stays the user's text, also when one row of the list bears it:
// only a choice in the list takes a row (and fills the row's other cells).
TEST_F(DropDownRowTest, TypedTextNeverTakesARow) {
    // The cases cover one matching row, two matching rows and none. "bianchi" must also keep its
    // lower case instead of taking the spelling of the list.
    const struct {
        const char* typed;
        const char* stored;
        bool chosen;
    } cases[] = {{"bianchi", "bianchi", false}, {"Rossi", "Rossi", false}, {"Verdi", "Verdi", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Bounds are given as lower and upper for rows, then for columns: one row of three
        // columns. The grid has to be rebound to follow.
        array.ReDim(0, 0, 0, 2);
        grid.ReBind();
        forms::GridDropDownEditor* editor = typeIn(c.typed);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(grid.Update());
        EXPECT_EQ(array.Value(0, 1).toString(), c.stored);
        EXPECT_EQ(!array.Value(0, 0).isEmpty(), c.chosen);
    }
}

TEST_F(GridFeaturesTest, RowStylesComeFromTheWindowsCallback) {
    // The callback gets the row counted from 0 and changes the style it is handed; whatever it
    // leaves alone keeps the grid's look.
    grid.setRowStyle([](int row, forms::RowStyle& style) {
        style.Italic = row == 1;
        if (row == 2) style.ForeColor = QColor(255, 0, 0);
    });
    const auto font = [&](int row) { return grid.model()->index(row, 1).data(Qt::FontRole); };
    // A row without font changes returns no font at all, so the view falls back on its own.
    EXPECT_FALSE(font(0).isValid());
    EXPECT_TRUE(font(1).value<QFont>().italic());
    EXPECT_EQ(grid.model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(GridFeaturesTest, TheFrozenColumnStaysWhileTheOthersScroll) {
    // Four columns of 150 make 600 pixels in a grid 400 wide, so there is something to scroll.
    for (int i = 0; i < 4; ++i) grid.Columns(i)->setWidth(150);
    grid.setFrozenColumns(1);
    auto* frozen = grid.findChild<QTableView*>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    // Exactly the width of the one frozen column: a frame or a margin would make it wider.
    EXPECT_EQ(frozen->width(), 150);
    // The frozen cells cover the grid's own, without a frame shifting them.
    const QModelIndex cell = grid.model()->index(1, 0);
    EXPECT_EQ(frozen->viewport()->mapTo(&grid, frozen->visualRect(cell).topLeft()),
              grid.viewport()->mapTo(&grid, grid.visualRect(cell).topLeft()));
    const QPoint where = frozen->pos();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->pos(), where);
    // Sharing one selection model keeps the current cell the same in both views.
    EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
}

// The row selectors widen or narrow with the mark they show: the frozen part
// moves with the cells it covers, so none of the grid's own shows beside it.
TEST_F(GridFeaturesTest, TheFrozenPartFollowsTheRowSelectorsWidth) {
    grid.setFrozenColumns(1);
    // Direct children only, because the list of a drop-down editor is a QTableView too.
    auto* frozen = grid.findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(frozen, nullptr);
    // Rows count from 0, so the row count is the index of the new-row line: with three stored rows
    // it is 3.
    const int row = grid.RowCount();
    const QModelIndex cell = grid.model()->index(row, 0);
    for (const QString& keys : {QString(), QStringLiteral("7")}) {  // the new row's mark, then the typed row's
        SCOPED_TRACE(keys.toStdString());
        gridtyping::TypeKeys(grid, row, 1, keys);
        EXPECT_EQ(frozen->viewport()->mapTo(&grid, frozen->visualRect(cell).topLeft()),
                  grid.viewport()->mapTo(&grid, grid.visualRect(cell).topLeft()));
    }
}

// One cell to type in, within the two columns the test freezes. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct FrozenCellCase {
    const char* name;
    int column;
    QString keys;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const FrozenCellCase& c, std::ostream* out) { *out << c.name; }

class FrozenCellTypingTest : public GridFeaturesTest, public ::testing::WithParamInterface<FrozenCellCase> {};

// The frozen part stands over the grid's own cells of its columns: each key
// the user types in one of them shows at once in the editor over the cell.
TEST_P(FrozenCellTypingTest, EachKeyShowsInTheCellBeingTyped) {
    grid.setFrozenColumns(2);
    auto* frozen = grid.findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(frozen, nullptr);
    const int row = grid.RowCount();
    gridtyping::ClickCell(grid, row, GetParam().column);
    QString typed;
    for (const QChar key : GetParam().keys) {
        gridtyping::Keys(key);
        typed += key;
        // Worked out again after each key: the row's mark changes once typing starts, and the
        // frozen part moves with the width of the row selectors.
        const QRect cell = frozen->visualRect(grid.model()->index(row, GetParam().column));
        // childAt gives the topmost widget at that point, so an editor hidden beneath the frozen
        // part yields null here, even if it received the key.
        auto* seen = qobject_cast<QLineEdit*>(grid.childAt(frozen->viewport()->mapTo(&grid, cell.center())));
        ASSERT_NE(seen, nullptr) << "no editor shows over the cell after \"" << typed.toStdString() << "\"";
        EXPECT_EQ(seen->text(), typed);
        EXPECT_EQ(seen->geometry(), cell);
    }
}

// Covers both kinds of editor: the drop-down's own one and that of a formatted number column.
INSTANTIATE_TEST_SUITE_P(Cases, FrozenCellTypingTest,
                         ::testing::Values(FrozenCellCase{"DropDownCell", 0, QStringLiteral("Am")},
                                           FrozenCellCase{"NumberCell", 1, QStringLiteral("12")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFeaturesTest, TheButtonOfTheCurrentCellAndTheWindowsMenu) {
    int clicked = -1;
    QObject::connect(&grid, &DbGrid::ButtonClick, [&](int col) { clicked = col; });
    const QModelIndex cell = grid.model()->index(1, 3);
    grid.setCurrentIndex(cell);
    const QRect rect = grid.visualRect(cell);
    // Two pixels inside the right edge is where the cell's button lies. The press alone must raise
    // the signal, since no release is sent.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(rect.right() - 2, rect.center().y()),
                      grid.viewport()->mapToGlobal(QPointF(rect.right() - 2, rect.center().y())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    EXPECT_EQ(clicked, 3);

    QMenu menu;
    menu.addAction("Nuovo");
    grid.setPopupMenu(&menu);
    QContextMenuEvent context(QContextMenuEvent::Mouse, rect.center(), grid.viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(grid.viewport(), &context);
    // The menu is already open when the event returns, so the grid must show it without waiting
    // for a choice; a blocking call would hang the test here.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

TEST_F(GridFeaturesTest, BandCaptionsStandOverTheFrozenAndTheScrollingPartsAndStayWhileTheColumnsScroll) {
    for (int i = 0; i < 4; ++i) grid.Columns(i)->setWidth(150);
    // Measured before the band is added, as the height to exceed now and to return to at the end.
    const int plain = grid.horizontalHeader()->height();
    grid.setFrozenColumns(1);
    grid.setBandCaptions("Unità immobiliari", "Proprietari/Inquilini");
    // Lets pending layout work finish before the geometry is read.
    QApplication::processEvents();
    auto* frozen = grid.findChild<QTableView*>();
    ASSERT_NE(frozen, nullptr);
    auto* scrolling = qobject_cast<forms::GridBandHeader*>(grid.horizontalHeader());
    auto* fixed = qobject_cast<forms::GridBandHeader*>(frozen->horizontalHeader());
    ASSERT_TRUE(scrolling && fixed);
    EXPECT_EQ(fixed->BandCaption(), "Unità immobiliari");
    EXPECT_EQ(scrolling->BandCaption(), "Proprietari/Inquilini");
    // The band sits above the column captions, which keep their own height.
    EXPECT_GT(scrolling->height(), plain);
    EXPECT_EQ(fixed->height(), scrolling->height());
    // The fixed band is as wide as the frozen column, 150, and the scrolling one starts at 150,
    // right beside it. Its header also lies behind the frozen part, so it must leave that stretch
    // out.
    EXPECT_EQ(fixed->BandRect(), QRect(0, 0, 150, scrolling->BandRect().height()));
    EXPECT_EQ(scrolling->BandRect().left(), 150);
    // QRect::right() is left + width - 1, hence the 1 taken off the viewport's width.
    EXPECT_EQ(scrolling->BandRect().right(), scrolling->viewport()->width() - 1);
    const QRect band = scrolling->BandRect();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // The captions move with the scroll bar but the band must not, so its rectangle cannot depend
    // on the scroll position.
    EXPECT_EQ(scrolling->BandRect(), band);

    // Empty captions take the band away, and the header gives back the height it had added.
    grid.setBandCaptions({}, {});
    QApplication::processEvents();
    EXPECT_TRUE(scrolling->BandRect().isEmpty());
    EXPECT_EQ(scrolling->height(), plain);
}
