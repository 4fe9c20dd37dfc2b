#pragma once
#include <QDateTime>
#include <QString>

#include <variant>
#include <vector>

// A workbook held in memory: sheets of typed cells, written out as a whole by
// WriteXlsx (XlsxWriter.h). No widgets: the export window fills it, the
// writer turns it into a file.
//
//   sheet::Workbook book;
//   sheet::Sheet& sheet = book.AddSheet("Foglio1");
//   sheet.Set(0, 0, QStringLiteral("Cognome"), sheet::Bold);
//   sheet.Set(1, 0, 12.5);
//   sheet::WriteXlsx(book, path);
namespace sheet {

// What a cell holds: nothing, a text (kept as written, "007" included), a
// number, a date (shown dd/mm/yyyy) or a yes/no.
using Value = std::variant<std::monostate, QString, double, QDateTime, bool>;

enum Style { Plain = 0, Bold = 1 };

struct Cell {
    Value value;
    Style style = Plain;
};

class Sheet {
public:
    explicit Sheet(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    // Row and column counted from 0; the sheet grows to hold the cell.
    void Set(int row, int column, Value value, Style style = Plain);
    // Rows in order, each as long as its last cell set.
    const std::vector<std::vector<Cell>>& Rows() const { return rows_; }

private:
    QString name_;
    std::vector<std::vector<Cell>> rows_;
};

class Workbook {
public:
    // Appends a sheet after the last one.
    Sheet& AddSheet(const QString& name);
    int SheetCount() const { return int(sheets_.size()); }
    const Sheet& Sheets(int index) const { return sheets_.at(std::size_t(index)); }
    Sheet& ActiveSheet() { return sheets_.back(); }

private:
    std::vector<Sheet> sheets_;
};

}  // namespace sheet
