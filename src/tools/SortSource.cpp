/*
 * Reads the ORDER BY terms out of a record source, brings them to one bracketed spelling, and
 * writes a source back with a new order. OrderFields passes each term through NormalisedField, so
 * its results compare equal to names normalised elsewhere.
 */
#include "tools/SortSource.h"

#include "tools/SourceText.h"

namespace tools {

namespace {

const QString kOrderBy = QStringLiteral("ORDER BY");

}  // namespace

QString NormalisedField(QString name) {
    name = name.trimmed();
    if (name.endsWith(QStringLiteral(" ASC"), Qt::CaseInsensitive)) name = name.chopped(4).trimmed();
    else if (name.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) name = name.chopped(5).trimmed();
    if (!name.startsWith(QLatin1Char('['))) {
        const int point = name.indexOf(QLatin1Char('.'));
        if (point >= 0) name.replace(point, 1, QStringLiteral("].["));
        name = QStringLiteral("[") + name + QStringLiteral("]");
    }
    // Bracketing a half-bracketed name doubles some brackets: Scale.[Nome] becomes
    // [Scale].[[Nome]] and is reduced here to [Scale].[Nome].
    name.replace(QStringLiteral("[["), QStringLiteral("["));
    name.replace(QStringLiteral("]]"), QStringLiteral("]"));
    for (const QString& audit : {QStringLiteral("[SysUtente]"), QStringLiteral("[SysDataOra]")})
        if (name.compare(audit, Qt::CaseInsensitive) == 0) return {};
    return name;
}

QStringList OrderFields(const QString& recordSource) {
    const int at = recordSource.indexOf(kOrderBy, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    // Only the text before the first semicolon counts; a source with nothing between ORDER BY and
    // the semicolon gives no terms.
    const QString list = recordSource.mid(at + kOrderBy.size()).trimmed().section(QLatin1Char(';'), 0, 0);
    QStringList fields;
    for (const QString& term : list.split(QLatin1Char(',')))
        if (!term.trimmed().isEmpty()) fields << NormalisedField(term);
    return fields;
}

QString SortedSource(const QString& recordSource, const QStringList& fields) {
    QString text = QueryBody(recordSource);
    // QueryBody has already removed the old ORDER BY, so the new one replaces it.
    if (!fields.isEmpty()) text += QStringLiteral(" ORDER BY ") + fields.join(QStringLiteral(", "));
    return text + QStringLiteral(";");
}

}  // namespace tools
