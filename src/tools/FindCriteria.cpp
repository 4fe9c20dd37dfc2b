/*
 * Builds query text by joining strings: a Like or Is Null criterion, and two SELECTs that list the
 * values to choose from. Both SELECTs start from QueryBody, so the source's own ORDER BY and
 * semicolon are gone before new clauses follow.
 */
#include "tools/FindCriteria.h"

#include "tools/SourceText.h"

namespace tools {

namespace {

QString Bracketed(const QString& name) { return QStringLiteral("[") + name + QStringLiteral("]"); }

}  // namespace

QString FindCriteria(const QString& field, const QString& value, Dove mode) {
    const QString target = Bracketed(field);
    if (value.isEmpty()) return target + QStringLiteral(" Is Null");
    QString quoted = value;
    // Doubling comes before the stars and outer quotes are added, so those stay single. With
    // InizioCampo, field Nome and value A"b give [Nome] Like "A""b*".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    switch (mode) {
    case Dove::ParteDelCampo: quoted = QStringLiteral("*") + quoted + QStringLiteral("*"); break;
    case Dove::InizioCampo: quoted += QStringLiteral("*"); break;
    case Dove::CampoIntero: break;
    }
    return target + QStringLiteral(" Like \"") + quoted + QStringLiteral("\"");
}

QString PlainValuesSql(const QString& recordSource, const QString& table, const QString& field) {
    const QString body = QueryBody(recordSource);
    const int from = body.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
    // The tail keeps the source's joins and WHERE, so the values come from the same records the
    // window shows.
    const QString tail = from >= 0 ? body.mid(from) : QString();
    const QString column = Bracketed(table) + QStringLiteral(".") + Bracketed(field);
    return QStringLiteral("SELECT ") + column + QStringLiteral(" ") + tail + QStringLiteral(" GROUP BY ") + column +
           QStringLiteral(" ORDER BY ") + column + QStringLiteral(";");
}

QString LookupValuesSql(const QString& recordSource, const QString& field, const QString& rowSource,
                        const QString& boundColumn, const QString& listField) {
    const QString key = QStringLiteral("L.") + Bracketed(boundColumn);
    const QString shown = QStringLiteral("L.") + Bracketed(listField);
    // DISTINCT is needed because the join yields one row per record, so a lookup value used by ten
    // records would appear ten times.
    return QStringLiteral("SELECT DISTINCT ") + key + QStringLiteral(", ") + shown + QStringLiteral(" FROM (") +
           QueryBody(recordSource) + QStringLiteral(") AS W INNER JOIN (") +
           QueryBody(rowSource) + QStringLiteral(") AS L ON W.") + Bracketed(field) +
           QStringLiteral(" = ") + key + QStringLiteral(" ORDER BY ") + shown + QStringLiteral(";");
}

}  // namespace tools
