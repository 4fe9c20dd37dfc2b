/*
 * Edits a cell as a line of text with a completer whose popup is a table of the drop-down's rows.
 * The constructor copies those rows into a model in item order, and the completer filters that
 * model by the typed prefix. Moving to or picking a row goes through choose, which turns the
 * filtered position back into an item number; typing clears that number. Showing or resizing the
 * popup passes through the event filter to fitList, which sets its height and side.
 */
#include "platform/forms/GridDropDownEditor.h"

#include "platform/forms/BoundControl.h"
#include "platform/forms/GridDropDown.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace forms {

GridDropDownEditor::GridDropDownEditor(const GridDropDown& dropDown, QWidget* parent)
    : QLineEdit(parent), model_(new QStandardItemModel(this)), completer_(new QCompleter(this)),
      list_(new QTableView) {
    setFrame(false);
    const QVector<GridDropDown::Column> columns = dropDown.ListColumns();
    int listColumn = 0;
    QStringList headers;
    for (int c = 0; c < columns.size(); ++c) {
        headers << columns[c].DataField;
        // The completer must match on the ListField's column, wherever the added columns put it.
        if (columns[c].DataField.compare(dropDown.ListField(), Qt::CaseInsensitive) == 0) listColumn = c;
    }
    model_->setHorizontalHeaderLabels(headers);
    // Each item gets one model row, in the same order and with none skipped, so a model row number
    // is also the place in Items() that ChosenRow and Chosen give out.
    for (const GridDropDown::Item& item : dropDown.Items()) {
        QList<QStandardItem*> row;
        for (const GridDropDown::Column& column : columns) {
            auto* cell = new QStandardItem(TextOf(item.Field(column.DataField)));
            cell->setEditable(false);
            row << cell;
        }
        model_->appendRow(row);
    }
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setVisible(dropDown.ColumnHeaders());
    list_->setShowGrid(false);
    completer_->setModel(model_);
    completer_->setCompletionColumn(listColumn);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setMaxVisibleItems(10);
    // The list is made without a parent: the completer takes ownership of it here and gives it the
    // filtered model, which is why the columns are measured only afterwards.
    completer_->setPopup(list_);
    list_->resizeColumnsToContents();
    list_->setMinimumWidth(list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 20);
    // The completer sizes the list from the first row's size hint, which the
    // table's rows and captions outgrow: it opened one or two rows high.
    list_->installEventFilter(this);
    setCompleter(completer_);
    // QLineEdit emits textEdited for the user's edits but not for setText, so text filled in from
    // a picked row does not clear the choice.
    connect(this, &QLineEdit::textEdited, this, [this] {
        typed_ = true;
        chosen_ = -1;
    });
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::highlighted), this,
            [this](const QModelIndex& index) { choose(index); });
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        choose(index);
        if (chosen_ >= 0) emit Chosen(chosen_);
    });
}

// The index counts the filtered rows. If the typed text leaves items 3 and 7 in the list, its
// second row has index row 1 and maps to source row 7, so chosen_ becomes 7. An invalid index
// gives -1.
void GridDropDownEditor::choose(const QModelIndex& completionIndex) {
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(completer_->completionModel());
    const QModelIndex source = proxy ? proxy->mapToSource(completionIndex) : QModelIndex();
    chosen_ = source.isValid() ? source.row() : -1;
}

bool GridDropDownEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) fitList();
    return QLineEdit::eventFilter(watched, event);
}

// Works in screen coordinates and takes the side under the cell unless the list does not fit there
// and there is more room above. With 300 wanted, 200 below and 500 above, the height is 300 and
// the list ends just over the cell. With 600 wanted, 250 below and 150 above, it is cut to 250 and
// opens below.
void GridDropDownEditor::fitList() {
    QHeaderView* captions = list_->horizontalHeader();
    const int wanted = list_->verticalHeader()->length() + (captions->isHidden() ? 0 : captions->sizeHint().height()) +
                       2 * list_->frameWidth();
    const QRect screen = this->screen()->availableGeometry();
    const QRect cell(mapToGlobal(QPoint(0, 0)), size());
    const int below = screen.bottom() - cell.bottom();
    const int above = cell.top() - screen.top();
    const int height = std::min(wanted, std::max(below, above));
    const int top = height <= below || below >= above ? cell.bottom() + 1 : cell.top() - height;
    const QRect fitted(list_->x(), top, list_->width(), height);
    // setGeometry can send another Resize, which leads back here; the comparison ends that loop
    // once the list fits.
    if (list_->geometry() != fitted) list_->setGeometry(fitted);
}

void GridDropDownEditor::ShowList() {
    // An empty prefix matches every row, so the whole list opens whatever the cell holds.
    completer_->setCompletionPrefix(QString());
    completer_->complete();
}

// The open list hands every key straight to the editor, past the grid's and
// the cell's own handling of Tab, and the editor alone would pass the focus
// on to another control: the key goes again the way it goes without the list.
bool GridDropDownEditor::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress || !list_->isVisible()) return QLineEdit::event(event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return QLineEdit::event(event);
    // Must come before the key is sent again: with the list still visible, the new event would
    // enter this branch once more without end.
    list_->hide();
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(this, &again);
    event->accept();
    return true;
}

void GridDropDownEditor::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_F4 ||
                       (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    // Every other key, a plain Down included, keeps QLineEdit's handling.
    if (!opens) return QLineEdit::keyPressEvent(event);
    ShowList();
    event->accept();
}

}  // namespace forms
