#include "platform/forms/GridDelegate.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/DigitsText.h"
#include "platform/forms/GridDropDownEditor.h"
#include "platform/forms/TypedText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace forms {

namespace {

QString Shown(const QString& stored) {
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Stored(const QString& shown) {
    QString text = shown;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

GridDelegate::GridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {
    // An editor closed is forgotten: committed again later, it would write a
    // cell that is no longer the one being edited.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        if (editor == editor_) editor_ = nullptr;
    });
}

// The view closes an editor itself when the current cell moves: it hides it
// before deleting it later.
QWidget* GridDelegate::activeEditor() const { return editor_ && !editor_->isHidden() ? editor_.data() : nullptr; }

// What the user types is part of the row's pending edit at once, so a move,
// a save or a reload that comes while the editor is still open finds it there.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const GridColumn* column = grid_->Columns(index.column());
    const int row = index.row();
    const int col = index.column();
    const auto width = [column] { return column->DataWidth(); };
    // The frozen part stands over the grid's own cells of its columns: an
    // editor the grid opens on one of them goes in the frozen part, where the
    // user sees the cell, else it would stay out of sight under it.
    if (parent == grid_->viewport()) parent = grid_->ViewShowing(col)->viewport();
    QWidget* editor = nullptr;
    if (column->DropDown()) {
        auto* dropDown = new GridDropDownEditor(*column->DropDown(), parent);
        TakesOneLineText(*dropDown, width);
        connect(dropDown, &QLineEdit::textEdited, this,
                [this, row, col](const QString& text) { grid_->cellEdited(row, col, dao::Variant(text)); });
        // So is the entry chosen in the list, with what the window fills in from it.
        connect(dropDown, &GridDropDownEditor::Chosen, this, [this, row, col, column](int item) {
            const QVector<GridDropDown::Item>& items = column->DropDown()->Items();
            if (item < items.size()) grid_->chooseFromDropDown(row, col, items[item]);
        });
        editor = dropDown;
    } else if (column->MultiLine()) {
        auto* plain = new SeveralLinesText(parent);
        plain->setMaxLength(column->DataWidth());
        connect(plain, &QPlainTextEdit::textChanged, this, [this, row, col, plain] {
            if (plain->hasFocus() || plain->document()->isModified())
                grid_->cellEdited(row, col, dao::Variant(Stored(plain->toPlainText())));
        });
        editor = plain;
    } else {
        auto* line = new QLineEdit(parent);
        TakesDigitsText(*line, width, [column] { return column->DigitsOnly(); });
        line->setFrame(false);
        connect(line, &QLineEdit::textEdited, this,
                [this, row, col](const QString& text) { grid_->cellEdited(row, col, dao::Variant(text)); });
        editor = line;
    }
    editor_ = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = grid_->EditText(index.row(), index.column());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setPlainText(Shown(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (line->text() != text) line->setText(text);
    }
}

// A drop-down cell takes the row the user moved to or chose in the list.
// Typed text stands for the one row that shows it in a translated column,
// which holds the rows' values, and is a pick of that row in a list whose
// typed text picks; otherwise, and when no row or two rows show it, it stays
// the user's text, which the window checks or reads by its own rules.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* dropDown = qobject_cast<GridDropDownEditor*>(editor)) {
        const GridDropDown& list = *grid_->Columns(index.column())->DropDown();
        const QVector<GridDropDown::Item>& items = list.Items();
        const int chosen = dropDown->ChosenRow();
        const QString typed = dropDown->text();
        const GridDropDown::Item* shown = dropDown->Typed() ? list.ItemShowing(typed) : nullptr;
        if (chosen >= 0 && chosen < items.size()) grid_->chooseFromDropDown(index.row(), index.column(), items[chosen]);
        else if (shown && list.ValueTranslate()) grid_->takeListEntry(index.row(), index.column(), *shown);
        else if (dropDown->Typed() && list.ValueTranslate())
            grid_->setCellValue(index.row(), index.column(), dao::Variant(typed));
        else if (shown && list.TypedTextPicks()) grid_->chooseFromDropDown(index.row(), index.column(), *shown);
        else if (dropDown->Typed()) model->setData(index, typed, Qt::EditRole);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        model->setData(index, Stored(plain->toPlainText()), Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const GridColumn* column = grid_->Columns(index.column());
    if (!column || !column->Button() || index != grid_->currentIndex()) return;
    const QRect box(option.rect.right() - option.rect.height() + 1, option.rect.top(), option.rect.height(),
                    option.rect.height());
    painter->save();
    painter->fillRect(box, option.palette.button());
    painter->setPen(option.palette.buttonText().color());
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->drawText(box, Qt::AlignCenter, QStringLiteral("..."));
    painter->restore();
}

// An editor stands over its cell as the view it shows in draws it.
void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyleOptionViewItem placed(option);
    const QTableView* view = grid_->ViewShowing(index.column());
    if (editor->parentWidget() == view->viewport()) placed.rect = view->visualRect(index);
    QStyledItemDelegate::updateEditorGeometry(editor, placed, index);
}

void GridDelegate::finishEditing() {
    QWidget* editor = activeEditor();
    editor_ = nullptr;
    if (!editor) return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (grid_->filterEditorKey(object, key)) return true;
        if (key->key() == Qt::Key_Escape) {
            // The window's own handling of the key may have read the rows again, which closed the editor.
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor == editor_) emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            grid_->setDataChanged(false);
            grid_->ReBind();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace forms
