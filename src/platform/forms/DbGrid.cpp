#include "platform/forms/DbGrid.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DigitsText.h"
#include "platform/forms/FigureBound.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/GridBandHeader.h"
#include "platform/forms/GridHeader.h"
#include "platform/forms/GridDelegate.h"
#include "platform/forms/GridModel.h"
#include "platform/forms/GridSource.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/NumberFormat.h"
#include "platform/forms/XArray.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

namespace forms {

namespace {

// A click on another row writes the row being left first, so that a refusal
// shows while the grid still stands on the row it names; false when the row
// is refused.
bool WriteRowLeft(DbGrid& grid, int row) {
    return row == grid.Row() || !grid.DataChanged() || grid.EditRow() != grid.Row() || grid.Update();
}

// A press in the frozen columns moves the grid's current cell through the
// selection the two views share, without the grid's own press: the row being
// left is written first there too. A double click there opens the cell's
// editor in the grid, which has the keyboard and moves on with Tab: the
// frozen part edits nothing itself.
class FrozenPresses : public QObject {
public:
    FrozenPresses(DbGrid& grid, QTableView& frozen) : QObject(&frozen), grid_(grid), frozen_(frozen) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (!press && event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = frozen_.indexAt(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || !index.isValid()) return false;
        if (press) return !WriteRowLeft(grid_, index.row());
        grid_.editAtCaret(index, mouse->globalPosition().toPoint());
        return true;
    }

private:
    DbGrid& grid_;
    QTableView& frozen_;
};

}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    model_->setParent(this);
    setHorizontalHeader(new GridBandHeader(this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    // A click on the current cell opens its editor at once (mouseReleaseEvent):
    // the view's own delayed opening would swallow the keys typed meanwhile.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, &DbGrid::selectWholeRow);
    const auto refit = [this] {
        fitRowsToLines();
        fitColumnsToFigures(0, model_->rowCount() - 1);
    };
    connect(model_, &QAbstractItemModel::modelReset, this, refit);
    connect(model_, &QAbstractItemModel::layoutChanged, this, refit);
    connect(model_, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        fitRowsToLines();
        fitColumnsToFigures(topLeft.row(), bottomRight.row());
    });
}

DbGrid::~DbGrid() {
    delete frozenView_;
    frozenView_ = nullptr;
    model_->detach();
}

DataControl* DbGrid::DataSource() const { return source_ ? source_->dataControl() : nullptr; }

void DbGrid::bindSource(std::unique_ptr<GridSource> source) {
    if (DataControl* old = DataSource()) disconnect(old, nullptr, this, nullptr);
    dropPending();
    source_ = std::move(source);
    source_->reload();
    model_->reset();
}

void DbGrid::setDataSource(DataControl* data) {
    array_ = nullptr;
    bindSource(std::make_unique<RecordsetSource>(data));
    auto makeColumns = [this, data] {
        if (!columns_.isEmpty() || !data->Recordset()) return;
        const dao::RecordsetPtr& rs = data->Recordset();
        for (int i = 0; i < rs->Fields().Count(); ++i) AddColumn(rs->Fields(i).Name(), rs->Fields(i).Name());
    };
    makeColumns();
    connect(data, &DataControl::RecordsetChanged, this, [this, makeColumns] {
        makeColumns();
        ReBind();
    });
    connect(data, &DataControl::RowsChanged, this, &DbGrid::ReBind);
    connect(data, &DataControl::Reposition, this, &DbGrid::followDataControl);
    followDataControl();
}

void DbGrid::setArray(XArray* array) {
    array_ = array;
    bindSource(std::make_unique<ArraySource>(array));
}

void DbGrid::closeEditorReverting() {
    if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegate())) {
        if (QWidget* editor = delegate->activeEditor())
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void DbGrid::ReBind() {
    const int row = Row();
    const int col = Col();
    closeEditorReverting();
    dropPending();
    if (source_) source_->reload();
    resetModel();
    const int rows = model_->rowCount();
    if (row >= 0 && rows > 0 && ColumnCount() > 0) moveTo(model_->index(qMin(row, rows - 1), qMax(0, col)), row, col);
}

// The grid moves by itself (reading its rows again, following its data
// control): no row is written, but whatever follows the current row (the
// window's "..." buttons) hears of the move.
void DbGrid::moveTo(const QModelIndex& index, int lastRow, int lastCol) {
    {
        const QScopedValueRollback moving(moving_, true);
        setCurrentIndex(index);
    }
    if (Row() != lastRow || Col() != lastCol) emit RowColChange(lastRow, lastCol);
}

// Reading the rows again moves the current cell by itself.
void DbGrid::resetModel() {
    const QScopedValueRollback moving(moving_, true);
    model_->reset();
}

// The data control moves to the row's record; its Validate may write the
// record (a unit of work that may be lost and handed up through here).
void DbGrid::moveDataControlTo(DataControl& data, int row) {
    const QScopedValueRollback moving(moving_, true);
    data.setBookmark(static_cast<RecordsetSource*>(source_.get())->bookmark(row));
}

void DbGrid::selectWholeRow(int row) {
    setCurrentIndex(model_->index(row, qMax(0, Col())));
    if (Row() != row) return;  // the row being left was refused
    selectionModel()->select(QItemSelection(model_->index(row, 0), model_->index(row, model_->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

GridColumn* DbGrid::AddColumn(const QString& caption, const QString& dataField) {
    auto* column = new GridColumn(this, int(columns_.size()), caption, dataField);
    columns_.append(column);
    columnsAdded();
    return column;
}

void DbGrid::AddColumns(const QStringList& captions) {
    for (const QString& caption : captions) columns_.append(new GridColumn(this, int(columns_.size()), caption, QString()));
    columnsAdded();
}

void DbGrid::columnsAdded() {
    model_->reset();
    // The reset gives every column the default width again; a caption wider
    // than that shows whole.
    for (GridColumn* shown : columns_)
        if (!isColumnHidden(shown->ColIndex())) shown->setWidth(shown->Width());
}

// Windows ask for cells by caption as they draw each row: captions of another
// length are passed over without comparing them letter by letter (letter case
// aside, two texts are equal only at the same length).
GridColumn* DbGrid::Columns(const QString& caption) const {
    for (GridColumn* column : columns_)
        if (column->Caption().size() == caption.size() && column->Caption().compare(caption, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

void DbGrid::setAllowAddNew(bool allow) {
    if (allow == allowAddNew_) return;
    allowAddNew_ = allow;
    ReBind();
}

void DbGrid::setDataChanged(bool changed) {
    if (changed || pendingRow_ < 0) return;
    // The open editor goes with the edit it holds: left open, it would bring
    // the dropped text back as a new edit when it closes.
    closeEditorReverting();
    const int row = pendingRow_;
    dropPending();
    if (row < model_->rowCount()) model_->rowChanged(row);
}

void DbGrid::dropPending() {
    pendingRow_ = -1;
    pending_.clear();
    unpicked_.clear();
    picked_.clear();
}

int DbGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void DbGrid::setRow(int row) { setCurrentIndex(model_->index(row, qMax(0, Col()))); }

int DbGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void DbGrid::setCol(int col) {
    if (updatingRow_ >= 0) {
        refusedCol_ = col;
        if (Row() != updatingRow_) return;  // moving off the row: the grid comes back to it in that column
    }
    setCurrentIndex(model_->index(qMax(0, Row()), col));
}

int DbGrid::RowCount() const { return source_ ? source_->rowCount() : 0; }

dao::Variant DbGrid::CellValue(int row, int col) const {
    if (row == pendingRow_) {
        auto found = pending_.find(col);
        if (found != pending_.end()) return found->second;
    }
    if (!source_ || row < 0 || row >= RowCount() || !Columns(col)) return dao::Variant();
    return source_->value(row, *Columns(col));
}

std::vector<int> DbGrid::PickedColumns() const {
    std::vector<int> columns;
    for (const auto& [col, text] : picked_) columns.push_back(col);
    return columns;
}

bool DbGrid::CellMatchedWithList(int row, int col) const {
    if (row != pendingRow_ || !unpicked_.contains(col)) return true;
    return TextOf(CellValue(row, col)).trimmed().isEmpty();
}

QString DbGrid::StoredText(int row, int col) const {
    const GridColumn* column = Columns(col);
    if (!source_ || !column || row < 0 || row >= RowCount()) return QString();
    const dao::Variant value = source_->value(row, *column);
    return column->DropDown() ? column->DropDown()->DisplayOf(value) : TextOf(value);
}

QString DbGrid::EditText(int row, int col) const {
    const GridColumn* column = Columns(col);
    const dao::Variant value = CellValue(row, col);
    if (column && column->DropDown()) return column->DropDown()->DisplayOf(value);
    return TextOf(value);
}

QString DbGrid::CellText(int row, int col) const {
    const GridColumn* column = Columns(col);
    const dao::Variant value = CellValue(row, col);
    if (!column) return QString();
    if (column->DropDown()) return column->DropDown()->DisplayOf(value);
    if (!column->NumberFormat().isEmpty() && !value.isNull() && !value.isEmpty() && value.isNumeric())
        return FormatNumber(value.toDouble(), column->NumberFormat());
    QString text = TextOf(value);
    return column->MultiLine() ? text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : text;
}

void DbGrid::setCellValue(int row, int col, const dao::Variant& value) {
    if (!allowUpdate_ || row < 0 || !Columns(col)) return;
    if (pendingRow_ >= 0 && pendingRow_ != row && !Update()) return;
    if (pendingRow_ < 0) {
        pendingRow_ = row;
        if (row >= RowCount()) emit OnAddNew();
    }
    pending_[col] = value;
    picked_.erase(col);
    model_->rowChanged(row);
    emit Change();
}

void DbGrid::cellEdited(int row, int col, const dao::Variant& value) {
    if (!allowUpdate_ || row < 0) return;
    const bool starting = pendingRow_ < 0;
    if (starting) pendingRow_ = row;
    if (row == pendingRow_) holdTyped(row, col, value);
    if (starting) {
        // The typed character is in the row before the new row's defaults
        // are set: setting them refreshes the row's open editor from the row,
        // which would otherwise wipe the first character typed.
        if (row >= RowCount()) emit OnAddNew();
        // A default of the cell being typed in gives way to the first key,
        // as typing over it would: the cell and its editor show what was typed.
        if (row == pendingRow_ && TextOf(CellValue(row, col)) != TextOf(value)) {
            holdTyped(row, col, value);
            model_->rowChanged(row);
        }
        model_->headerDataChanged(Qt::Vertical, row, row);
    }
    emit Change();
}

void DbGrid::holdTyped(int row, int col, const dao::Variant& value) {
    // Typed back to what the row holds: no change of that cell.
    if (TextOf(value) == StoredText(row, col)) {
        pending_.erase(col);
        unpicked_.erase(col);
    } else {
        pending_[col] = value;
        if (Columns(col) && Columns(col)->DropDown()) unpicked_.insert(col);
    }
    picked_.erase(col);
}

void DbGrid::chooseFromDropDown(int row, int col, const GridDropDown::Item& item) {
    takeListEntry(row, col, item);
    emit DropDownChosen(col, item.fields);
}

void DbGrid::takeListEntry(int row, int col, const GridDropDown::Item& entry) {
    setCellValue(row, col, entry.bound);
    if (row != pendingRow_) return;
    unpicked_.erase(col);
    picked_[col] = entry.text;
}

void DbGrid::UnpickGone(int row, int col) {
    if (row < 0 || !Columns(col)) return;
    const auto picked = picked_.find(col);
    const QString shown = picked != picked_.end() && row == pendingRow_ ? picked->second : CellText(row, col);
    setCellValue(row, col, dao::Variant(shown));
    if (row == pendingRow_) unpicked_.insert(col);
}

bool DbGrid::reportError(long number, const QString& description) {
    int response = vbDataErrDisplay;
    emit Error(int(number), response);
    if (response != vbDataErrContinue) dialogs::MsgBox(description, dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return false;
}

bool DbGrid::runRowStep(RowStep kind, const std::function<void()>& step) {
    if (rowSteps_) return rowSteps_(kind, step);
    try {
        step();
        return true;
    } catch (const platform::RunTimeError& e) {
        return reportError(e.Number(), e.Description());
    } catch (const std::exception& e) {
        return reportError(51, QString::fromUtf8(e.what()));
    }
}

// A handler of the try may close the grid's window: a grid gone tells no one.
class DbGrid::RowTry {
public:
    explicit RowTry(DbGrid& grid) : grid_(&grid) { ++grid.rowTries_; }
    ~RowTry() {
        if (grid_ && --grid_->rowTries_ == 0) emit grid_->RowTryEnded();
    }
    RowTry(const RowTry&) = delete;
    RowTry& operator=(const RowTry&) = delete;

private:
    QPointer<DbGrid> grid_;
};

bool DbGrid::Update() {
    if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegate())) delegate->finishEditing();
    if (frozenView_)
        if (auto* delegate = qobject_cast<GridDelegate*>(frozenView_->itemDelegate())) delegate->finishEditing();
    if (pendingRow_ < 0) return true;
    if (pending_.empty()) {
        setDataChanged(false);
        return true;
    }
    const RowTry trying(*this);
    const int row = pendingRow_;
    const bool adding = row >= RowCount();
    if (!rowLetGo_ || !rowLetGo_()) {
        int cancel = 0;
        refusedCol_ = -1;
        {
            // While the grid moves off the row it is no longer the current one, but the
            // handlers check and write the row being written. However they end (a
            // unit of work they write in may be lost and handed up), the columns
            // address the current row again afterwards.
            const QScopedValueRollback writing(updatingRow_, pendingRow_);
            emit BeforeUpdate(cancel);
        }
        if (cancel) return false;
        // A handler let the row go (its record was deleted elsewhere): nothing is left to write.
        if (pendingRow_ < 0) return true;
        if (!runRowStep(RowStep::Write, [&] { source_->writeRow(row, pending_, columns_); })) return false;
    }
    dropPending();
    if (adding) {
        const QModelIndex current = currentIndex();
        source_->reload();
        resetModel();
        if (current.isValid())
            moveTo(model_->index(qMin(current.row(), model_->rowCount() - 1), current.column()), current.row(),
                   current.column());
    } else {
        source_->reload();
        model_->rowChanged(row);
    }
    emit AfterUpdate();
    return true;
}

bool DbGrid::RowGone(int row) { return source_ && source_->rowGone(row); }

DbGrid::Held DbGrid::Hold() const {
    Held held;
    if (array_) held.rows = std::make_shared<const XArray>(*array_);
    held.pendingRow = pendingRow_;
    held.pending = pending_;
    held.unpicked = unpicked_;
    held.picked = picked_;
    held.col = Col();
    return held;
}

void DbGrid::PutBack(const Held& held) {
    if (!array_ || !held.rows) return;
    closeEditorReverting();
    *array_ = *held.rows;
    pendingRow_ = held.pendingRow;
    pending_ = held.pending;
    unpicked_ = held.unpicked;
    picked_ = held.picked;
    source_->reload();
    resetModel();
    if (held.pendingRow >= 0 && ColumnCount() > 0)
        moveTo(model_->index(qMin(held.pendingRow, model_->rowCount() - 1), qMax(0, held.col)), Row(), Col());
}

bool DbGrid::DeleteRow() {
    const int row = Row();
    if (!allowDelete_ || row < 0 || row >= RowCount()) return false;
    if (deleteQuestion_ && deleteQuestion_()) return false;
    const RowTry trying(*this);
    int cancel = 0;
    emit BeforeDelete(cancel);
    if (cancel) return false;
    if (!runRowStep(RowStep::Delete, [&] { source_->deleteRow(row); })) return false;
    ReBind();
    showRowLeft(row);
    // The row that took the deleted one's place is another row, though it
    // stands where that one stood: what follows the current row hears of it.
    if (Row() == row) emit RowColChange(row, Col());
    emit AfterDelete();
    return true;
}

// The data control still stands on the deleted record: what shows the
// current record (a window's header, the position caption) would go on
// showing it. It moves to the row now current, or reads its records again
// when none is left.
void DbGrid::showRowLeft(int deleted) {
    DataControl* data = DataSource();
    if (!data) return;
    if (RowCount() == 0) {
        try {
            data->Refresh();
        } catch (const dao::DaoError& e) {
            reportError(e.Number(), e.Description());
        }
        return;
    }
    const int row = qMin(deleted, RowCount() - 1);
    if (Row() != row) moveTo(model_->index(row, qMax(0, Col())), Row(), Col());
    try {
        moveDataControlTo(*data, row);
    } catch (const dao::DaoError& e) {
        if (e.Number() != dao::err::ActionCancelled) reportError(e.Number(), e.Description());
    }
}

QFont RowStyle::Font(const QFont& gridFont) const {
    QFont font = gridFont;
    font.setItalic(Italic);
    font.setBold(Bold);
    return font;
}

RowStyle DbGrid::styleOf(int row) const {
    RowStyle style;
    if (rowStyle_ && row < RowCount()) rowStyle_(row, style);
    return style;
}

void DbGrid::setRowStyle(std::function<void(int, RowStyle&)> callback) {
    rowStyle_ = std::move(callback);
    viewport()->update();
}

void DbGrid::columnChanged(GridColumn* column) {
    applyColumn(column);
    model_->columnChanged(column->ColIndex());
}

void DbGrid::applyColumn(GridColumn* column) {
    const int index = column->ColIndex();
    setColumnHidden(index, !column->Visible());
    if (frozenView_) frozenView_->setColumnHidden(index, !column->Visible() || index >= frozen_);
    layoutFrozen();
}

namespace {

// The column itself when it shows, else the first one that shows: a cell of
// a hidden column (a key) is never in view, the grid does not scroll to it,
// and the record's row would stay out of sight.
int ShownColumn(const DbGrid& grid, int col) {
    if (col >= 0 && col < grid.ColumnCount() && !grid.isColumnHidden(col)) return col;
    for (int shown = 0; shown < grid.ColumnCount(); ++shown)
        if (!grid.isColumnHidden(shown)) return shown;
    return qMax(0, col);
}

}  // namespace

void DbGrid::followDataControl() {
    if (moving_ || !source_) return;
    const int row = source_->currentRecordRow();
    if (row < 0 || row == Row()) return;
    moveTo(model_->index(row, ShownColumn(*this, Col())), Row(), Col());
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (frozenView_) frozenView_->viewport()->update();
    viewport()->update();
    if (moving_) return;
    const int lastRow = previous.isValid() ? previous.row() : -1;
    const int lastCol = previous.isValid() ? previous.column() : -1;
    auto stay = [&](int col) {
        {
            const QScopedValueRollback moving(moving_, true);
            setCurrentIndex(model_->index(lastRow, col));
        }
        // A click selects the cell it lands on after the move was refused:
        // once it has, the highlight goes back to the row being typed in.
        QTimer::singleShot(0, this, [this] {
            if (currentIndex().isValid()) selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        });
    };
    if (current.row() != lastRow && pendingRow_ >= 0 && pendingRow_ == lastRow && !Update())
        return stay(refusedCol_ >= 0 ? refusedCol_ : lastCol);
    DataControl* data = DataSource();
    if (data && current.isValid() && current.row() != lastRow && current.row() < RowCount()) {
        try {
            moveDataControlTo(*data, current.row());
        } catch (const dao::DaoError& e) {
            if (e.Number() != dao::err::ActionCancelled) reportError(e.Number(), e.Description());
            if (lastRow >= 0) return stay(lastCol);
        }
    }
    model_->headerDataChanged(Qt::Vertical, 0, qMax(0, model_->rowCount() - 1));
    emit RowColChange(lastRow, lastCol);
}

bool DbGrid::filterEditorKey(QObject* editor, QKeyEvent* event) {
    if (retyping_) return false;
    if (leaveNewRow(*event)) return true;
    const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
    if (!replaced) return false;
    if (*replaced == 0) return true;
    QKeyEvent retyped = Retyped(*event, *replaced);
    const QScopedValueRollback retyping(retyping_, true);
    QApplication::sendEvent(editor, &retyped);
    return true;
}

// Leaving a stored row writes it; the new row is the last, so Down and Tab
// had no row to leave to and the typed row stayed pending.
bool DbGrid::leaveNewRow(const QKeyEvent& event) {
    const QModelIndex index = currentIndex();
    if (!index.isValid() || index.row() < RowCount() || pendingRow_ != index.row()) return false;
    int lastColumn = -1;
    for (int col = 0; col < ColumnCount(); ++col)
        if (!isColumnHidden(col)) lastColumn = col;
    const bool down = event.key() == Qt::Key_Down && event.modifiers() == Qt::NoModifier;
    const bool tab = event.key() == Qt::Key_Tab && index.column() == lastColumn;
    if (!down && !tab) return false;
    if (!Update()) return true;
    int column = index.column();
    if (tab)
        for (column = 0; column < lastColumn && isColumnHidden(column);) ++column;
    setCurrentIndex(model_->index(qMin(index.row() + 1, model_->rowCount() - 1), column));
    return true;
}

// Esc drops the row's edit. Whatever follows the current row (a header, the
// "..." buttons) hears of it as of a move: a dropped new row leaves the grid
// on another row, or on the same one showing what is stored.
void DbGrid::escape() {
    const bool dropped = DataChanged();
    const int row = Row();
    const int col = Col();
    setDataChanged(false);
    ReBind();
    if (!dropped) return;
    emit RowColChange(row, col);
    emit EditDropped();
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex index = currentIndex();
    const bool opensEditor = index.isValid() && (model_->flags(index) & Qt::ItemIsEditable) &&
                             KeyAsciiOf(*event).value_or(0) >= 32;
    if (!opensEditor && !retyping_) {
        const std::optional<int> replaced = FilterKey(*event, [this](int& key) { emit KeyPress(key); });
        if (replaced && *replaced == 0) return event->accept();
        if (replaced) {
            QKeyEvent retyped = Retyped(*event, *replaced);
            const QScopedValueRollback retyping(retyping_, true);
            keyPressEvent(&retyped);
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        escape();
        // A grid that cannot be edited has no edit for Esc to drop: the key is the window's (a list closes on it).
        if (!allowUpdate_) event->ignore();
        return;
    }
    if (leaveNewRow(*event)) return event->accept();
    if (event->key() == Qt::Key_Delete && index.isValid() && selectionModel()->isRowSelected(index.row(), QModelIndex())) {
        DeleteRow();
        return event->accept();
    }
    moveRefused_ = false;
    QTableView::keyPressEvent(event);
    // A refused row keeps the keyboard too: Tab does not go on to the next control.
    if (std::exchange(moveRefused_, false)) event->accept();
}

// A key that moves to another row (Down, Up, the pages, Tab out of the last
// column) writes the row being left first, as a click does: a refusal shows
// while the grid still stands on the row it names, and the grid stays there,
// in the column the check named.
QModelIndex DbGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    if (!target.isValid() || !current.isValid() || target.row() == current.row() || pendingRow_ != current.row())
        return target;
    if (Update()) return QTableView::moveCursor(cursorAction, modifiers);  // the write may have read the rows again
    moveRefused_ = true;
    return currentIndex();
}

QRect DbGrid::buttonRect(const QModelIndex& index) const {
    const QRect cell = visualRect(index);
    return QRect(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
}

void DbGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const GridColumn* column = index.isValid() ? Columns(index.column()) : nullptr;
    if (column && column->Button() && index == currentIndex() &&
        buttonRect(index).contains(event->position().toPoint())) {
        emit ButtonClick(column->ColIndex());
        return event->accept();
    }
    const bool left = event->button() == Qt::LeftButton;
    pressRefused_ = false;  // the release of a refused press may have gone to the refusal's message
    pressedCurrent_ = index.isValid() && index == currentIndex() && left;
    // The view would tick a check box on the release without moving there:
    // the cell becomes current first, and a refused move ends the click. The
    // row being left is written before the move, so that a refusal shows
    // while the grid still stands on the row it names.
    if (index.isValid() && left && index != currentIndex()) {
        const int row = index.row();
        if (!WriteRowLeft(*this, row)) {
            pressRefused_ = true;
            return event->accept();
        }
        setCurrentIndex(indexAt(event->position().toPoint()));  // the write may have read the rows again
        if (Row() != row) {
            pressRefused_ = true;
            return event->accept();
        }
    }
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (std::exchange(pressRefused_, false)) return event->accept();
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (pressedCurrent_ && index == currentIndex() && state() != EditingState) edit(index, AllEditTriggers, nullptr);
    pressedCurrent_ = false;
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && state() == EditingState) placeCaret(event->globalPosition().toPoint());
}

void DbGrid::editAtCaret(const QModelIndex& index, const QPoint& global) {
    // The double click's first press made the cell current, unless the row being left was refused.
    if (!(model_->flags(index) & Qt::ItemIsEditable) || currentIndex() != index) return;
    if (state() != EditingState) edit(index);
    placeCaret(global);
}

// The editor takes a double click as a text box does: the caret goes where
// the pointer is, nothing selected, so that the keys go in there. A
// digits-only cell that shows a mark in place of its number (the "-" of a
// value not there yet) has the mark selected instead: the digits typed take
// its place and never make, with it, a number nobody typed ("-150").
void DbGrid::placeCaret(const QPoint& global) {
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    QWidget* editor = delegate ? delegate->activeEditor() : nullptr;
    const GridColumn* column = Columns(currentIndex().column());
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (column && column->DigitsOnly() && !AllDigits(line->text())) line->selectAll();
        else line->setCursorPosition(line->cursorPositionAt(line->mapFromGlobal(global)));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setTextCursor(plain->cursorForPosition(plain->viewport()->mapFromGlobal(global)));
    }
}

void DbGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_) return QTableView::contextMenuEvent(event);
    popup_->popup(event->globalPos());
    event->accept();
}

int DbGrid::RowTop(int row) const {
    if (row < 0 || row >= model_->rowCount() || ColumnCount() == 0) return -1;
    const int y = rowViewportPosition(row);
    if (y < 0 || y >= viewport()->height()) return -1;
    return viewport()->geometry().top() + y;
}

int DbGrid::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

// A row is as high as the most lines one of its shown multi-line cells holds,
// so a cell listing names one per line shows them all. Counts line breaks
// only, without measuring text, so a long grid refits at the cost of reading
// those cells once.
void DbGrid::fitRowsToLines() {
    QList<int> multiLine;
    for (int col = 0; col < ColumnCount(); ++col)
        if (columns_[col]->MultiLine() && !isColumnHidden(col)) multiLine << col;
    if (multiLine.isEmpty()) return;
    const int one = verticalHeader()->defaultSectionSize();
    const int line = fontMetrics().lineSpacing();
    for (int row = 0; row < model_->rowCount(); ++row) {
        int lines = 1;
        for (int col : multiLine) lines = qMax(lines, int(CellText(row, col).count(QLatin1Char('\n'))) + 1);
        const int height = one + (lines - 1) * line;
        if (rowHeight(row) != height) setRowHeight(row, height);
        if (frozenView_ && frozenView_->rowHeight(row) != height) frozenView_->setRowHeight(row, height);
    }
}

namespace {

// Whether any character of text, supplementary ones included, is a letter.
bool HasLetter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (QChar::isLetter(pair ? QChar::surrogateToUcs4(c, text[++i]) : char32_t(c.unicode()))) return true;
    }
    return false;
}

}  // namespace

// A cell's width follows from its text and its font alone (the rows' styles
// change nothing else the delegate measures): each text, or each pattern of
// digits where they are all as wide, is measured once per font in a column,
// as a long grid repeats its shares, dates and telephone numbers row after row.
void DbGrid::fitColumnsToFigures(int firstRow, int lastRow) {
    constexpr int kNoFigure = -1;
    const int first = std::max(firstRow, 0);
    const int last = std::min(lastRow, model_->rowCount() - 1);
    if (last < first) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The grid line takes a pixel of the cell.
    const int gridLine = showGrid() ? 1 : 0;
    QHash<QString, int> widths;
    // A row's font follows from its style alone, the same in every column:
    // the window's style callback runs once per row, not once per cell.
    std::vector<std::optional<QString>> rowFonts(std::size_t(last + 1 - first));
    const auto fontOf = [&](const QModelIndex& index) -> const QString& {
        std::optional<QString>& key = rowFonts[std::size_t(index.row() - first)];
        if (!key) {
            const QVariant font = index.data(Qt::FontRole);
            key = font.isValid() ? font.value<QFont>().key() + QChar(u'\n') : QString();
        }
        return *key;
    };
    FigureBound bound(option.font);
    for (int col = 0; col < ColumnCount(); ++col) {
        // A check box column shows no text.
        if (isColumnHidden(col) || Columns(col)->CheckBox()) continue;
        widths.clear();
        int widest = columnWidth(col);
        for (int row = first; row <= last; ++row) {
            const QString text = CellText(row, col);
            // Words are never widened for; most figures fit whatever the row's font.
            if (text.isEmpty() || HasLetter(text) || bound.fitsEveryRowFont(text, widest - gridLine)) continue;
            const QModelIndex index = model_->index(row, col);
            const QString& font = fontOf(index);
            const QString key = font + bound.WidthKey(text);
            auto width = widths.constFind(key);
            if (width == widths.cend()) {
                int measured = kNoFigure;
                if (!bound.fitsWithin(font, index, text, widest - gridLine)) {
                    measured = itemDelegateForIndex(index)->sizeHint(option, index).width();
                    bound.measured(measured);
                    measured += gridLine;
                }
                width = widths.insert(key, measured);
            }
            widest = std::max(widest, *width);
        }
        if (widest > columnWidth(col)) setColumnWidth(col, widest);
    }
}

int DbGrid::ColumnsWidth() const {
    int width = verticalHeader()->sizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (const GridColumn* column : columns_)
        if (column->Visible()) width += column->Width();
    return width;
}

QSize DbGrid::sizeHint() const {
    QSize hint = QTableView::sizeHint();
    hint.setWidth(std::max(hint.width(), ColumnsWidth()));
    return hint;
}

void DbGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The header scrolls its pixels sideways; its band stays where it is.
    if (dx != 0) horizontalHeader()->viewport()->update();
    if (dy != 0) emit Scrolled();
}

void DbGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    layoutFrozen();
}

// The row selectors widen or narrow with what they show (the new row's mark,
// more rows): the frozen part follows the cells it covers, else the grid's own
// cells show beside it.
void DbGrid::updateGeometries() {
    QTableView::updateGeometries();
    layoutFrozen();
}

void DbGrid::setFrozenColumns(int count) {
    frozen_ = count;
    if (count <= 0) {
        delete frozenView_;
        frozenView_ = nullptr;
        return layoutFrozen();
    }
    if (!frozenView_) {
        frozenView_ = new QTableView(this);
        frozenView_->setHorizontalHeader(new GridBandHeader(frozenView_));
        frozenView_->setModel(model_);
        frozenView_->setItemDelegate(new GridDelegate(this));
        frozenView_->setSelectionModel(selectionModel());
        frozenView_->setFocusPolicy(Qt::NoFocus);
        frozenView_->verticalHeader()->hide();
        frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        frozenView_->setFrameShape(QFrame::NoFrame);
        frozenView_->viewport()->installEventFilter(new FrozenPresses(*this, *frozenView_));
        frozenView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        connect(frozenView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozenView_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The frozen part hears of a reload or of new rows after this grid has
        // fitted its rows, and gives the rows it did not know yet the default
        // height: they are fitted again once it knows them.
        connect(frozenView_->verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { fitRowsToLines(); });
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
            if (frozenView_ && index < frozen_) frozenView_->setColumnWidth(index, size);
            layoutFrozen();
        });
        viewport()->stackUnder(frozenView_);
        frozenView_->show();
    }
    for (GridColumn* column : columns_) applyColumn(column);
    fitRowsToLines();
}

const QTableView* DbGrid::ViewShowing(int col) const {
    if (frozenView_ && col < frozen_) return frozenView_;
    return this;
}

void DbGrid::setBandCaptions(const QString& frozen, const QString& scrolling) {
    frozenBand_ = frozen;
    scrollingBand_ = scrolling;
    layoutFrozen();
}

void DbGrid::layoutFrozen() {
    auto* header = static_cast<GridBandHeader*>(horizontalHeader());
    if (!frozenView_) return header->setBand(scrollingBand_);
    int width = 0;
    for (int i = 0; i < qMin(frozen_, ColumnCount()); ++i) {
        frozenView_->setColumnHidden(i, isColumnHidden(i));
        frozenView_->setColumnWidth(i, columnWidth(i));
        if (!isColumnHidden(i)) width += columnWidth(i);
    }
    for (int i = frozen_; i < ColumnCount(); ++i) frozenView_->setColumnHidden(i, true);
    static_cast<GridBandHeader*>(frozenView_->horizontalHeader())->setBand(frozenBand_);
    header->setBand(scrollingBand_, width);
    frozenView_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                             viewport()->height() + horizontalHeader()->height());
}

}  // namespace forms
