#pragma once
#include "platform/dao/Variant.h"

#include <QList>
#include <QPair>
#include <QString>

class QTableView;
class QWidget;

namespace forms {
class DbGrid;
}

// Typing into and clicking on the data grids as a user does: mouse clicks on
// the cell or the row selector, keys to the widget that has the keyboard focus
// (the open drop-down list while it shows), so that every key goes through
// the grid, its cell editor and the window's key filters as a user's does.
//
//   gridtyping::TypeKeys(grid, grid.RowCount(), ColCognome, "Verdi");  // opens the editor on "V"
//   gridtyping::ClickListEntry("Verdi");                                // the list shows under the cell
//   gridtyping::Keys("\tMarco\n");
//   gridtyping::ClickRowHeader(grid, 0);
//   gridtyping::Key(Qt::Key_Delete);
namespace gridtyping {

// A click on the cell (the new-row line is RowCount()).
void ClickCell(forms::DbGrid& grid, int row, int col);
// A double click on the cell: press, release, press, release, as a user's.
void DoubleClickCell(forms::DbGrid& grid, int row, int col);
// Clicks the cell and types: the first key opens its editor, as it does for a user.
void TypeKeys(forms::DbGrid& grid, int row, int col, const QString& keys);
// Keys to the widget with the keyboard focus, one at a time: "\t" is Tab,
// "\n" Enter, "\x1b" Esc; other characters are typed as they are.
void Keys(const QString& keys);
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Puts the text on the clipboard and pastes it with Ctrl+A, Ctrl+V into the
// widget, over what it held: a cell editor or any text box.
void PasteOver(QWidget* widget, const QString& text);
// A click on the check box of a check-box cell.
void ClickCheckBox(forms::DbGrid& grid, int row, int col);
// A click on the row selector of the row.
void ClickRowHeader(forms::DbGrid& grid, int row);
// The drop-down list of a cell while it shows, else null.
QTableView* OpenList();
// How many entries of the open drop-down list show whole, -1 when no list shows.
int ListEntriesShown();
// A click on the entry of the open drop-down list whose first shown column
// reads `text`; fails the test when no list shows or none reads so.
void ClickListEntry(const QString& text);

// The cell takes the value as pasted text would (no key filter).
void Paste(forms::DbGrid& grid, int row, int col, const dao::Variant& value);
// Starts a row on the grid's empty last line and pastes the cells, by column.
void NewRow(forms::DbGrid& grid, const QList<QPair<int, dao::Variant>>& cells);

}  // namespace gridtyping
