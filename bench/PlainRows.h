#pragma once
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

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

// A grid as a hand-written Qt window shows it: a table over a query's rows,
// the window shown.
struct PlainGridWindow {
    QWidget window;
    QTableView* table = new QTableView;
    PlainRows rows;

    PlainGridWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(table, 1);
        table->setModel(&rows);
        window.resize(800, 500);
        window.show();
    }

    // Each row as high as the lines of its text in `column` (a unit's owners).
    void FitRowsToLines(int column) {
        const int line = table->fontMetrics().lineSpacing();
        const int one = table->verticalHeader()->defaultSectionSize();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int lines = int(rows.Cell(r, column).count(QLatin1Char('\n'))) + 1;
            table->setRowHeight(r, one + (lines - 1) * line);
        }
    }
};
