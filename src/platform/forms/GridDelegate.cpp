#include "platform/forms/GridDelegate.h"

#include "platform/forms/DbGrid.h"

#include <QApplication>
#include <QComboBox>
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

GridDelegate::GridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const GridColumn* column = grid_->Columns(index.column());
    const int row = index.row();
    QWidget* editor = nullptr;
    if (column->DropDown()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const GridDropDown::Item& item : column->DropDown()->Items()) combo->addItem(item.text);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, row] { grid_->cellEdited(row); });
        connect(combo, &QComboBox::activated, this, [this, row] { grid_->cellEdited(row); });
        editor = combo;
    } else if (column->MultiLine()) {
        auto* plain = new QPlainTextEdit(parent);
        connect(plain, &QPlainTextEdit::textChanged, this, [this, row, plain] {
            if (plain->hasFocus() || plain->document()->isModified()) grid_->cellEdited(row);
        });
        editor = plain;
    } else {
        auto* line = new QLineEdit(parent);
        if (column->DataWidth() > 0) line->setMaxLength(column->DataWidth());
        line->setFrame(false);
        connect(line, &QLineEdit::textEdited, this, [this, row] { grid_->cellEdited(row); });
        editor = line;
    }
    editor_ = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = grid_->EditText(index.row(), index.column());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
        combo->setEditText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setPlainText(Shown(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const GridDropDown* dropDown = grid_->Columns(index.column())->DropDown();
        const QString text = combo->currentText();
        if (text == grid_->EditText(index.row(), index.column())) return;
        for (const GridDropDown::Item& item : dropDown->Items()) {
            if (item.text.compare(text, Qt::CaseInsensitive) == 0) {
                grid_->chooseFromDropDown(index.row(), index.column(), item);
                return;
            }
        }
        model->setData(index, text, Qt::EditRole);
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

void GridDelegate::finishEditing() {
    if (!editor_) return;
    QWidget* editor = editor_;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (grid_->filterEditorKey(object, key)) return true;
        if (key->key() == Qt::Key_Escape) {
            auto* editor = qobject_cast<QWidget*>(object);
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            editor_ = nullptr;
            grid_->setDataChanged(false);
            grid_->ReBind();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace forms
