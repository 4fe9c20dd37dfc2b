#include "platform/sheet/XlsxWriter.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <locale.h>
#include <memory>
#include <vector>

namespace sheet {

namespace {

const QString kSource = QStringLiteral("XlsxWriter");
const QString kAccessText = QStringLiteral("Errore di accesso al percorso/file");

[[noreturn]] void Fail(const QString& detail) { throw SheetError(kFileAccessError, kAccessText, kSource, detail); }

void Check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR) Fail(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error)));
}

lxw_datetime DateTimeOf(const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), double(time.second())};
}

// The formats of the book: bold text, dates, dates with a time.
struct Formats {
    explicit Formats(lxw_workbook* book)
        : bold(workbook_add_format(book)), date(workbook_add_format(book)), dateTime(workbook_add_format(book)) {
        format_set_bold(bold);
        format_set_num_format(date, "dd/mm/yyyy");
        format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    }
    lxw_format* bold;
    lxw_format* date;
    lxw_format* dateTime;
};

void WriteCell(lxw_worksheet* sheet, const Formats& formats, int row, int column, const Cell& cell) {
    lxw_format* style = cell.style == Bold ? formats.bold : nullptr;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    lxw_error error = LXW_NO_ERROR;
    if (const auto* text = std::get_if<QString>(&cell.value)) {
        error = worksheet_write_string(sheet, r, c, text->toUtf8().constData(), style);
    } else if (const auto* number = std::get_if<double>(&cell.value)) {
        error = worksheet_write_number(sheet, r, c, *number, style);
    } else if (const auto* date = std::get_if<QDateTime>(&cell.value)) {
        lxw_datetime when = DateTimeOf(*date);
        error = worksheet_write_datetime(sheet, r, c, &when, date->time() == QTime(0, 0) ? formats.date : formats.dateTime);
    } else if (const auto* flag = std::get_if<bool>(&cell.value)) {
        error = worksheet_write_boolean(sheet, r, c, *flag ? 1 : 0, style);
    }
    Check(error, QStringLiteral("cell %1,%2").arg(row).arg(column));
}

// How many characters a cell's value takes on screen, as the formats above
// show it.
int ShownLength(const Value& value) {
    if (const auto* text = std::get_if<QString>(&value)) return int(text->size());
    if (const auto* number = std::get_if<double>(&value)) return int(QString::number(*number, 'g', 15).size());
    if (const auto* date = std::get_if<QDateTime>(&value)) return date->time() == QTime(0, 0) ? 10 : 19;
    if (std::holds_alternative<bool>(value)) return 5;
    return 0;
}

// Columns wide enough for their longest value, so that no date opens as
// "###" and no heading is cut; never narrower than the spreadsheet's default
// nor wider than a screen's worth.
void FitColumns(lxw_worksheet* target, const Sheet& sheet) {
    constexpr double kDefaultWidth = 8.43;
    constexpr int kWidest = 60;
    std::vector<int> longest;
    for (const auto& row : sheet.Rows()) {
        if (row.size() > longest.size()) longest.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) longest[c] = std::max(longest[c], ShownLength(row[c].value));
    }
    for (std::size_t c = 0; c < longest.size(); ++c) {
        const double width = std::min(longest[c], kWidest) + 2;
        if (width > kDefaultWidth)
            Check(worksheet_set_column(target, lxw_col_t(c), lxw_col_t(c), width, nullptr), QStringLiteral("column width"));
    }
}

// The library prints numbers with the C library, which follows the process
// locale: under an Italian locale the file would hold "1,5", which no
// spreadsheet reads. The file's numbers are written in the C locale, for this
// thread only, while the book is written.
class CNumbers {
public:
    CNumbers()
        : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))), previous_(c_ ? uselocale(c_) : nullptr) {
        if (!c_) Fail(QStringLiteral("cannot make the C number locale"));
    }
    ~CNumbers() {
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// The whole book through the library, into the file at path.
void WriteBook(const Workbook& book, const QString& path) {
    const CNumbers numbers;
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> out(workbook_new(QFile::encodeName(path).constData()),
                                                                [](lxw_workbook* b) {
                                                                    if (b) workbook_close(b);
                                                                });
    if (!out) Fail(QStringLiteral("cannot start ") + path);
    const Formats formats(out.get());
    for (int s = 0; s < book.SheetCount(); ++s) {
        const Sheet& sheet = book.Sheets(s);
        lxw_worksheet* target = workbook_add_worksheet(out.get(), sheet.Name().toUtf8().constData());
        if (!target) Fail(QStringLiteral("cannot add the sheet ") + sheet.Name());
        const auto& rows = sheet.Rows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c].value.index() != 0) WriteCell(target, formats, int(r), int(c), rows[r][c]);
        FitColumns(target, sheet);
    }
    Check(workbook_close(out.release()), path);
}

}  // namespace

// The library writes the book to a file of its own, which then reaches the
// user's folder whole or not at all: a failing disk leaves no half book there.
void WriteXlsx(const Workbook& book, const QString& path) {
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) Fail(QStringLiteral("cannot make the folder ") + file.absolutePath());
    platform::files::WriteWholeThrough(path, [&book](const QString& side) { WriteBook(book, side); });
}

}  // namespace sheet
