#pragma once
#include <QAbstractTableModel>

#include <optional>

namespace forms {

class DbGrid;
struct RowStyle;

// The table model of a DbGrid: rows of its source plus the new-row line, each
// cell as the grid's column shows it, with the pending edit of its row.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DbGrid* grid) : QAbstractTableModel(), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A cell drawn or measured asks for its text, font and colours at once:
    // its row's style is worked out once for all of them.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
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
    // The cell's value for role; style is the row's, worked out when first needed.
    QVariant valueOf(const QModelIndex& index, int role, std::optional<RowStyle>& style) const;

    DbGrid* grid_;
};

}  // namespace forms
