#include "tools/FindCriteria.h"

namespace tools {

namespace {

QString Bracketed(const QString& name) { return QStringLiteral("[") + name + QStringLiteral("]"); }

// The query without its ORDER BY and its final ";".
QString Unordered(const QString& sql) {
    QString text = sql;
    const int order = text.indexOf(QStringLiteral(" ORDER BY "), 0, Qt::CaseInsensitive);
    if (order >= 0) text = text.left(order);
    const int semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) text = text.left(semicolon);
    return text.trimmed();
}

}  // namespace

QString FindCriteria(const QString& field, const QString& value, Dove mode) {
    const QString target = Bracketed(field);
    if (value.isEmpty()) return target + QStringLiteral(" Is Null");
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    switch (mode) {
    case Dove::ParteDelCampo: quoted = QStringLiteral("*") + quoted + QStringLiteral("*"); break;
    case Dove::InizioCampo: quoted += QStringLiteral("*"); break;
    case Dove::CampoIntero: break;
    }
    return target + QStringLiteral(" Like \"") + quoted + QStringLiteral("\"");
}

QString SourceQuery(const QString& recordSource) {
    const QString source = recordSource.trimmed();
    if (source.contains(QStringLiteral("SELECT "), Qt::CaseInsensitive)) return source;
    return QStringLiteral("SELECT * FROM ") + (source.startsWith(QLatin1Char('[')) ? source : Bracketed(source));
}

QString PlainValuesSql(const QString& recordSource, const QString& table, const QString& field) {
    const QString source = SourceQuery(recordSource);
    const int from = source.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
    QString tail = from >= 0 ? source.mid(from) : QString();
    const int order = tail.indexOf(QStringLiteral(" ORDER BY "), 0, Qt::CaseInsensitive);
    if (order >= 0) tail = tail.left(order);
    const QString column = Bracketed(table) + QStringLiteral(".") + Bracketed(field);
    return QStringLiteral("SELECT ") + column + QStringLiteral(" ") + tail + QStringLiteral(" GROUP BY ") + column +
           QStringLiteral(" ORDER BY ") + column + QStringLiteral(";");
}

QString LookupValuesSql(const QString& recordSource, const QString& field, const QString& rowSource,
                        const QString& boundColumn, const QString& listField) {
    const QString key = QStringLiteral("L.") + Bracketed(boundColumn);
    const QString shown = QStringLiteral("L.") + Bracketed(listField);
    return QStringLiteral("SELECT DISTINCT ") + key + QStringLiteral(", ") + shown + QStringLiteral(" FROM (") +
           Unordered(SourceQuery(recordSource)) + QStringLiteral(") AS W INNER JOIN (") +
           Unordered(SourceQuery(rowSource)) + QStringLiteral(") AS L ON W.") + Bracketed(field) +
           QStringLiteral(" = ") + key + QStringLiteral(" ORDER BY ") + shown + QStringLiteral(";");
}

}  // namespace tools
