/*
 * Runs the Python reader as a child process, turns the JSON array it prints into sheets of cells
 * and column widths, and compares chosen cells with what a test expects.
 */
#include "support/XlsxReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

QList<ReadSheet> ReadXlsx(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(HYDROVA_SYSTEM_PYTHON), {QStringLiteral(HYDROVA_READ_XLSX), path});
    reader.waitForFinished(60000);
    // ADD_FAILURE marks the test failed without leaving it, so a caller checks the size of the
    // list before it indexes a sheet.
    if (reader.exitCode() != 0) {
        ADD_FAILURE() << "read_xlsx: " << reader.readAllStandardError().toStdString();
        return {};
    }
    QList<ReadSheet> sheets;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        ReadSheet read{sheet[QStringLiteral("name")].toString(), {}, {}};
        const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QJsonObject cell = it.value().toObject();
            read.cells.insert(it.key(), {cell[QStringLiteral("kind")].toString(), cell[QStringLiteral("value")],
                                         cell[QStringLiteral("bold")].toBool(), cell[QStringLiteral("format")].toString()});
        }
        const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it) read.widths.insert(it.key(), it.value().toDouble());
        sheets << read;
    }
    return sheets;
}

void ExpectCells(const ReadSheet& sheet, const QList<ExpectedCell>& expected) {
    for (const ExpectedCell& c : expected) {
        // A const QMap returns a default cell for an unknown reference, so without this check a
        // missing cell would show up as misleading mismatches.
        if (!sheet.cells.contains(c.ref)) {
            ADD_FAILURE() << "no cell " << c.ref;
            continue;
        }
        const ReadCell& cell = sheet.cells[c.ref];
        // The number format is read back but not compared here.
        EXPECT_EQ(cell.kind, c.kind) << c.ref;
        EXPECT_EQ(cell.value, c.value) << c.ref;
        EXPECT_EQ(cell.bold, c.bold) << c.ref;
    }
}
