#pragma once
#include "platform/dao/Variant.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace forms {

class DataControl;
class GridModel;
class GridSource;
class XArray;

// How the grid paints one row, as the window's row-style callback decides it.
struct RowStyle {
    bool Italic = false;
    bool Bold = false;
    QColor ForeColor;  // invalid: the grid's own
    QColor BackColor;

    // The row's font: the grid's, italic and bold as the style says.
    QFont Font(const QFont& gridFont) const;
};

// The grid of the data windows, over the rows of a data control (bound, with a
// line for a new row at the bottom when AllowAddNew) or of a two-dimensional
// array (unbound).
//
// Edits of a row are held by the grid until the row is left or Update is
// called: then BeforeUpdate may cancel the write (the row stays as typed and
// current), else the row is written to the record set or the array and
// AfterUpdate follows. DataChanged is true while such an edit is pending. A
// failed write raises Error (Response 1 shows the engine's message, 0 hides it)
// and keeps the edit; a grid given a RowSteps runs its writes and deletes
// through it instead. Starting to type in the new-row line raises OnAddNew
// first. A click in a cell makes it current before it acts (a check box
// ticks in the row clicked), and does nothing more when the row being left
// is refused. A click on a row selector selects the whole row; Delete on it
// (or DeleteRow) asks the grid's delete question, then raises BeforeDelete;
// either may cancel it. Esc (unless the KeyPress handler drops it) drops the
// pending edit and reads the rows again.
// A double click on a cell, frozen columns included, opens its editor with
// the caret where the user clicked; Tab takes the keys on to the next cell.
// KeyPress reports each character typed in a cell, with Col() the cell's
// column. RowColChange follows every change of the current cell.
//
// A bound grid follows its data control: moving to another row moves the data
// control to that record (its Validate 9 and Reposition), and a move of the
// data control selects the record's row.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    // How the grid runs its own write or delete of a row: `step` is the write
    // or the delete; the answer is true when it was done. Whatever it reports
    // of a failure is its own, and the grid keeps the row: as typed and
    // pending after a write, as stored after a delete.
    enum class RowStep { Write, Delete };
    using RowSteps = std::function<bool(RowStep, const std::function<void()>& step)>;

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    // Bound to a data control's record set; columns are made from its fields
    // when the grid has none.
    void setDataSource(DataControl* data);
    DataControl* DataSource() const;
    // Unbound, over an array that the window owns.
    void setArray(XArray* array);
    XArray* Array() const { return array_; }
    // Drops the pending edit and reads the rows again, keeping the current row where possible.
    void ReBind();
    // 0 bound, 1 unbound.
    int DataMode() const { return array_ ? 1 : 0; }

    GridColumn* AddColumn(const QString& caption, const QString& dataField = QString());
    // Unbound columns with these captions, after the others: as AddColumn one
    // by one, but the header lays out its sections and measures each caption
    // once rather than again for every column added.
    void AddColumns(const QStringList& captions);
    // The width that shows every visible column side by side, with the row
    // selectors, the frame and room for a vertical scroll bar.
    int ColumnsWidth() const;
    // As wide as ColumnsWidth: a window laid out on its grid opens without
    // hiding the last columns behind a sideways scroll bar.
    QSize sizeHint() const override;
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn* Columns(int index) const { return columns_.value(index); }
    // The column with that caption (compared without regard to case), or none.
    GridColumn* Columns(const QString& caption) const;
    const QList<GridColumn*>& AllColumns() const { return columns_; }

    bool AllowAddNew() const { return allowAddNew_; }
    void setAllowAddNew(bool allow);
    bool AllowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool allow) { allowUpdate_ = allow; }
    bool AllowDelete() const { return allowDelete_; }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }
    // Asked before a row is deleted, ahead of BeforeDelete: true keeps the
    // row. So what a window does in BeforeDelete (deleting the row's own
    // rows) follows the user's yes.
    void setDeleteQuestion(std::function<bool()> cancel) { deleteQuestion_ = std::move(cancel); }
    bool HasDeleteQuestion() const { return bool(deleteQuestion_); }
    // Without one, a failed write or delete raises Error.
    void setRowSteps(RowSteps run) { rowSteps_ = std::move(run); }
    // Asked first when a row is to be written, before BeforeUpdate: true when
    // nothing is left to write it to (what its rows belong to was deleted
    // meanwhile elsewhere). The grid then lets the row go unchecked and
    // unwritten, as after a write, and AfterUpdate follows.
    void setRowLetGo(std::function<bool()> gone) { rowLetGo_ = std::move(gone); }

    bool DataChanged() const { return pendingRow_ >= 0; }
    // The row whose edit is pending (it may no longer be the current row while
    // the grid moves off it), -1 with none.
    int EditRow() const { return pendingRow_; }
    // The cells of the pending row that hold an entry picked from their list.
    std::vector<int> PickedColumns() const;
    // The row the columns' Value and Text work on: during BeforeUpdate the row
    // being written, else the current row.
    int ColumnsRow() const { return updatingRow_ >= 0 ? updatingRow_ : Row(); }
    // Setting false drops the pending edit.
    void setDataChanged(bool changed);

    // The current row (the new-row line is RowCount()), -1 with none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    // While a row is being written (BeforeUpdate), the column a check names
    // as failing: a refused row keeps the grid on it in that column, also
    // when the grid was moving off the row.
    void setCol(int col);
    // Rows of the record set or array, without the new-row line.
    int RowCount() const;
    bool IsAddRow() const { return Row() >= 0 && Row() == RowCount(); }

    // The value of a cell, with the pending edit of its row.
    dao::Variant CellValue(int row, int col) const;
    // Changes a cell as typing would (the row's edit becomes pending).
    void setCellValue(int row, int col, const dao::Variant& value);
    // Whether the cell holds an entry of its column's drop-down list: false
    // only for text the user typed or pasted there that picked no entry of
    // the list (no row of it, or two rows, show that text). A blank cell, a
    // cell as stored and a column without a list pass.
    bool CellMatchedWithList(int row, int col) const;
    // The text a cell shows, and the text its editor starts from.
    QString CellText(int row, int col) const;
    QString EditText(int row, int col) const;

    // Writes the pending edit of the current row; false when cancelled or failed.
    bool Update();
    // Whether a stored row's record was deleted meanwhile elsewhere: a bound
    // grid reads it again by its key. False for the new-row line and for an
    // unbound grid's rows. A failure to read is raised to the caller.
    bool RowGone(int row);
    // An unbound grid's rows and the edit it holds, taken before a write
    // that a rolled-back unit of work may take back: PutBack shows them
    // again as they were, the edit pending on its row. A bound grid's rows
    // are its record set's, which is read again instead.
    struct Held {
        std::shared_ptr<const XArray> rows;  // none for a bound grid
        int pendingRow = -1;
        std::map<int, dao::Variant> pending;
        std::set<int> unpicked;
        std::map<int, QString> picked;
        int col = -1;
    };
    Held Hold() const;
    void PutBack(const Held& held);
    // Deletes the current row; false when cancelled, failed or not allowed.
    // A bound grid's data control then stands on the row now current.
    bool DeleteRow();

    // The columns before `count` (hidden ones included) stay in place while the others scroll sideways.
    void setFrozenColumns(int count);
    int FrozenColumns() const { return frozen_; }
    // The view the user sees the column's cells in: the frozen part for a frozen column, else the grid.
    const QTableView* ViewShowing(int col) const;
    // Captions over the two parts of the grid, in a band above the column
    // captions: one over the frozen columns, one over the columns that scroll.
    void setBandCaptions(const QString& frozen, const QString& scrolling);
    void setRowStyle(std::function<void(int row, RowStyle& style)> callback);
    // A menu that pops up on the right mouse button.
    void setPopupMenu(QMenu* menu) { popup_ = menu; }

    // Top of a row inside the grid, -1 when it is not visible; height of a row.
    int RowTop(int row) const;
    int RowHeight() const;

    // Used by the columns and the grid's own model and editors.
    RowStyle styleOf(int row) const;
    void columnChanged(GridColumn* column);
    void chooseFromDropDown(int row, int col, const GridDropDown::Item& item);
    // The cell takes the value of an entry of its list without a choice in
    // the list (typed text that one entry shows): no row is reported.
    void takeListEntry(int row, int col, const GridDropDown::Item& entry);
    // The entry picked into a cell of the pending row is no longer in its
    // list (deleted meanwhile elsewhere): the cell holds the text the entry
    // showed when it was picked, as if typed, so that it reads as the user
    // picked it and the list's check refuses it until another is picked.
    void UnpickGone(int row, int col);
    // The user is typing in a cell: the row's edit is pending from now on, and
    // holds the cell's text as typed so far.
    void cellEdited(int row, int col, const dao::Variant& value);
    bool filterEditorKey(QObject* editor, QKeyEvent* event);
    // A double click on the cell (here or in the frozen part): its editor
    // opens with the caret at the pointer's place.
    void editAtCaret(const QModelIndex& index, const QPoint& global);

signals:
    void BeforeUpdate(int& Cancel);
    void AfterUpdate();
    void BeforeDelete(int& Cancel);
    void AfterDelete();
    // A try to write or delete a row (Update, DeleteRow) has ended, however it
    // ended: also when a failure was thrown out of it before AfterUpdate or
    // AfterDelete. What its handlers noted for those (the row found gone) was
    // for that try alone. Tries nested in one are one.
    void RowTryEnded();
    void OnAddNew();
    void ButtonClick(int ColIndex);
    void KeyPress(int& KeyAscii);
    void Change();
    // Esc dropped the pending edit of a row: the grid shows its rows as stored.
    void EditDropped();
    void RowColChange(int LastRow, int LastCol);
    void Error(int DataError, int& Response);
    // The rows moved on the screen.
    void Scrolled();
    // A row was chosen in a column's drop-down, with every field of that row.
    void DropDownChosen(int ColIndex, const QHash<QString, dao::Variant>& fields);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridModel;
    void bindSource(std::unique_ptr<GridSource> source);
    void followDataControl();
    void moveTo(const QModelIndex& index, int lastRow, int lastCol);
    // Lives as long as one try to write or delete a row.
    class RowTry;
    // The grid's moves of its own, each leaving moving_ as it found it however it ends.
    void resetModel();
    void moveDataControlTo(DataControl& data, int row);
    // The row selector: the row becomes current and shows selected whole.
    void selectWholeRow(int row);
    void closeEditorReverting();
    // The open editor's caret goes to the point of the screen.
    void placeCaret(const QPoint& global);
    // The text the editor of a cell starts from, without the row's pending edit.
    QString StoredText(int row, int col) const;
    void escape();
    // Down on the new row, or Tab out of its last column, with a row typed:
    // the row is written and the next new row made current.
    bool leaveNewRow(const QKeyEvent& event);
    // After a delete: the row that took the deleted one's place (the last
    // row when none did) becomes current, and so does its record.
    void showRowLeft(int deleted);
    bool reportError(long number, const QString& description);
    // The write or delete of a row, through the RowSteps when there is one.
    bool runRowStep(RowStep kind, const std::function<void()>& step);
    void layoutFrozen();
    void applyColumn(GridColumn* column);
    void columnsAdded();
    QRect buttonRect(const QModelIndex& index) const;

    std::unique_ptr<GridSource> source_;
    GridModel* model_;
    XArray* array_ = nullptr;
    QList<GridColumn*> columns_;
    bool allowAddNew_ = true;
    bool allowUpdate_ = true;
    bool allowDelete_ = true;
    std::function<bool()> deleteQuestion_;
    RowSteps rowSteps_;
    std::function<bool()> rowLetGo_;
    int pendingRow_ = -1;
    int updatingRow_ = -1;
    // The column named by setCol while the row being written was checked.
    int refusedCol_ = -1;
    // The tries to write or delete a row under way, nested ones counted.
    int rowTries_ = 0;
    std::map<int, dao::Variant> pending_;
    // The drop-down cells of the pending row that hold typed text, not a row picked from their list.
    std::set<int> unpicked_;
    // The text each list entry picked into a cell of the pending row showed.
    std::map<int, QString> picked_;
    void dropPending();
    // The cell of the pending row holds what the user typed into it.
    void holdTyped(int row, int col, const dao::Variant& value);
    bool moving_ = false;
    bool retyping_ = false;
    bool pressedCurrent_ = false;
    // The press moved off a row that was refused: the click does nothing more.
    bool pressRefused_ = false;
    // A key's move off the row was refused: the key goes no further.
    bool moveRefused_ = false;
    void fitRowsToLines();
    // A column narrower than a number, date or time it shows widens to it:
    // a figure cut at its end reads as another one. Names and notes keep
    // the column's width.
    void fitColumnsToFigures(int firstRow, int lastRow);

    int frozen_ = 0;
    QTableView* frozenView_ = nullptr;
    QString frozenBand_;
    QString scrollingBand_;
    std::function<void(int, RowStyle&)> rowStyle_;
    QPointer<QMenu> popup_;
};

}  // namespace forms
