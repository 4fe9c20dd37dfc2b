/*
 * Turns one finished query into a flat Qt table of strings. Fill steps the statement to its end
 * between a model reset's two calls and stores the cells row after row in one vector. The row
 * count, data and Cell work out their positions from the column count Fill saved, so a new Fill
 * replaces names, cells and width together.
 */
#pragma once
#include <QAbstractTableModel>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

// A query's rows as texts, in the plain table model a hand-written window keeps.
class PlainRows : public QAbstractTableModel {
public:
    void Fill(sqlite3_stmt* rows) {
        beginResetModel();
        names_.clear();
        cells_.clear();
        columns_ = sqlite3_column_count(rows);
        for (int c = 0; c < columns_; ++c) names_ << QString::fromUtf8(sqlite3_column_name(rows, c));
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < columns_; ++c)
                cells_.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c))));
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // The zero check keeps the division defined before the first Fill; 24 cells over 12
        // columns make 2 rows.
        return parent.isValid() || columns_ == 0 ? 0 : int(cells_.size()) / columns_;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return cells_[std::size_t(index.row() * columns_ + index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return names_.value(section);
    }
    const QStringList& Names() const { return names_; }
    const QString& Cell(int row, int column) const { return cells_[std::size_t(row * columns_ + column)]; }

private:
    int columns_ = 0;
    QStringList names_;
    std::vector<QString> cells_;
};
