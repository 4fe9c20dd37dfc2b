#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

namespace forms {

class DbGrid;

// The cell editors of a DbGrid: a line, several lines, or the column's
// drop-down, each taking what the user types or pastes up to the column's
// DataWidth; every key typed in them goes through the grid's key filter first.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DbGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The editor open in a cell, if any.
    QWidget* activeEditor() const;
    // Commits and closes the open editor, if any.
    void finishEditing();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DbGrid* grid_;
    mutable QPointer<QWidget> editor_;
};

}  // namespace forms
