/*
 * Turns a table name or query into plain SELECT text that further clauses can follow.
 */
#include "tools/SourceText.h"

namespace tools {

QString SourceQuery(const QString& recordSource) {
    const QString source = recordSource.trimmed();
    if (source.contains(QStringLiteral("SELECT "), Qt::CaseInsensitive)) return source;
    // A name already in brackets is kept as it is, so [Scale] does not become [[Scale]].
    return QStringLiteral("SELECT * FROM ") +
           (source.startsWith(QLatin1Char('[')) ? source : QStringLiteral("[") + source + QStringLiteral("]"));
}

QString QueryBody(const QString& recordSource) {
    QString text = SourceQuery(recordSource);
    // Either mark may be absent; a failed search gives -1 and leaves the text uncut.
    const int order = text.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    if (order >= 0) text = text.left(order);
    const int semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) text = text.left(semicolon);
    return text.trimmed();
}

}  // namespace tools
