/*
 * Turns the compact texts that describe a table into columns and rows. ParseFormat shares its
 * results through a cache as read-only column sets, while SplitBody cuts a body into cells without
 * checking them against any format.
 */
#include "platform/printer/TableFormat.h"

#include "platform/printer/Error.h"
#include "platform/printer/Measure.h"

#include <QHash>

namespace printer {

namespace {

Column parseColumn(const QString& columnText) {
    Column c;
    qsizetype i = 0;
    // Marks may come in any order with blanks between them, and the first other character starts
    // the width. The last alignment mark wins, so "<>5cm" is right-aligned.
    for (; i < columnText.size(); ++i) {
        const QChar ch = columnText[i];
        if (ch == u'<') c.align = 0;
        else if (ch == u'^') c.align = 1;
        else if (ch == u'>') c.align = 2;
        else if (ch == u'~') c.noWrap = true;
        else if (ch == u'+') c.middle = true;
        else if (!ch.isSpace()) break;
    }
    c.width = ParseMeasure(columnText.mid(i));
    if (c.width < 0) throw Error(InvalidValue, QStringLiteral("Larghezza di colonna negativa: %1").arg(columnText));
    return c;
}

}  // namespace

ColumnSet ParseFormat(const QString& format) {
    // Report layouts add rows one by one with the same format: parse each once.
    static QHash<QString, ColumnSet> cache;
    if (auto it = cache.constFind(format); it != cache.constEnd()) return *it;
    auto columns = std::make_shared<std::vector<Column>>();
    if (!format.trimmed().isEmpty())
        for (const QString& columnText : format.split(u'|')) columns->push_back(parseColumn(columnText));
    // Column sets already handed out outlive the clearing, as their shared pointers keep them.
    if (cache.size() > 1000) cache.clear();
    cache.insert(format, columns);
    return columns;
}

double TotalWidth(const std::vector<Column>& columns) {
    double w = 0;
    for (const Column& c : columns) w += c.width;
    return w;
}

std::vector<QStringList> SplitBody(const QString& body) {
    std::vector<QStringList> rows;
    // split() would turn an empty text into one row with an empty cell.
    if (body.isEmpty()) return rows;
    QStringList parts = body.split(u';');
    // A body that is just one blank row is kept.
    if (parts.size() > 1 && parts.last().trimmed().isEmpty()) parts.removeLast();
    rows.reserve(size_t(parts.size()));
    for (const QString& p : parts) rows.push_back(p.split(u'|'));
    return rows;
}

}  // namespace printer
