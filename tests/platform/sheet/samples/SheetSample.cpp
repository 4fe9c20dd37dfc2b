// Writes a sample export workbook, for the check with a spreadsheet program
// outside ours (scripts/check-exports). It runs under the Italian locale when
// the machine has it, since that is where a decimal comma could leak into the
// file.

#include "platform/sheet/XlsxWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <clocale>
#include <cstdio>

namespace {

void FillSheet(sheet::Sheet& sheet, int rows) {
    const QString headers[] = {"Codice", "Interno", "Importo", "Data di inizio", "Residente", "Note"};
    for (int column = 0; column < 6; ++column) sheet.Set(0, column + 1, headers[column], sheet::Bold);
    for (int row = 1; row <= rows; ++row) {
        sheet.Set(row, 1, double(row));
        sheet.Set(row, 2, QStringLiteral("%1").arg(row, 3, 10, QChar(u'0')));
        sheet.Set(row, 3, 1234.5 + row / 100.0);
        sheet.Set(row, 4, QDateTime(QDate(2026, 12, row % 28 + 1), QTime(0, 0)));
        sheet.Set(row, 5, row % 2 == 0);
        if (row % 3 != 0) sheet.Set(row, 6, QStringLiteral("àèéìòù €"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    sheet::Workbook book;
    FillSheet(book.AddSheet(QStringLiteral("Foglio1")), 20);
    FillSheet(book.AddSheet(QStringLiteral("Foglio2")), 3);
    try {
        sheet::WriteXlsx(book, QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("export.xlsx")));
    } catch (const sheet::SheetError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        return 1;
    }
    return 0;
}
