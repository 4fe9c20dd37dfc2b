#pragma once
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

// An .xlsx file as openpyxl reads it back (tests/support/read_xlsx.py).
struct ReadCell {
    QString kind;  // "text", "number", "date" or "bool"
    QJsonValue value;
    bool bold = false;
    QString format;
};

struct ReadSheet {
    QString name;
    QMap<QString, ReadCell> cells;  // by reference, "A1"; empty cells absent
    QMap<QString, double> widths;   // by column letter, in characters; default widths absent
};

// The sheets of the file; a failure of the reader fails the running test and gives none.
QList<ReadSheet> ReadXlsx(const QString& path);

// One cell expected in a sheet read back.
struct ExpectedCell {
    const char* ref;
    QString kind;
    QJsonValue value;
    bool bold;
};

// Checks each expected cell of the sheet, naming the cell on a failure.
void ExpectCells(const ReadSheet& sheet, const QList<ExpectedCell>& expected);
