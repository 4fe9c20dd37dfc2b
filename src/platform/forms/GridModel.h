#pragma once
#include <QAbstractTableModel>

namespace forms {

class DbGrid;

// The table model of a DbGrid: rows of its source plus the new-row line, each
// cell as the grid's column shows it, with the pending edit of its row.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DbGrid* grid) : QAbstractTableModel(), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void reset() {
        beginResetModel();
        endResetModel();
    }
    // The grid is going away: the model answers as empty from now on.
    void detach() {
        beginResetModel();
        grid_ = nullptr;
        endResetModel();
    }
    void rowChanged(int row);
    void columnChanged(int column);

private:
    DbGrid* grid_;
};

}  // namespace forms
