/*
 * Maps a folder path from an archive's configuration onto the folder the user chose, and cuts the
 * file extension out of a code.
 */
#include "import/archive/ConfigPath.h"

#include "import/archive/Folders.h"

#include <QDir>
#include <QRegularExpression>
#include <optional>

namespace archive {
namespace {

bool IsWindowsPath(const QString& path) {
    const bool drive = path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char(':');
    return drive || path.contains(QLatin1Char('\\'));
}

// The folder parts of a path of the old system, without drive, share, "." and "..".
QStringList WindowsParts(QString path) {
    const bool share = path.startsWith(QStringLiteral("\\\\"));
    if (!share && path.size() >= 2 && path.at(1) == QLatin1Char(':')) path.remove(0, 2);
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList parts = path.split(separators, Qt::SkipEmptyParts);
    // Drops host and share; the bound covers a path that names the host alone.
    if (share) parts.remove(0, std::min<qsizetype>(2, parts.size()));
    parts.removeIf([](const QString& p) { return p == QStringLiteral(".") || p == QStringLiteral(".."); });
    return parts;
}

std::optional<QString> Under(const QString& folder, const QStringList& parts) {
    QString at = folder;
    for (const QString& part : parts) {
        const auto next = FindFolder(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    return at;
}

}  // namespace

QString ConfigFolder(const QString& configured, const QString& chosen) {
    const QString path = configured.trimmed();
    if (!IsWindowsPath(path)) {
        if (path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
        // Here cleanPath resolves "..", while the old system's paths below lose it.
        return path.isEmpty() ? chosen : QDir::cleanPath(QDir(chosen).filePath(path));
    }
    const QStringList parts = WindowsParts(path);
    // For C:\Dati\Arc\2003 this tries Dati/Arc/2003, then Arc/2003, then 2003, so the longest
    // match wins. A bare drive leaves no parts and yields the chosen folder.
    for (qsizetype first = 0; first < parts.size(); ++first)
        if (const auto found = Under(chosen, parts.mid(first))) return *found;
    return chosen;
}

// A code shorter than three characters comes back whole.
QString Estensione(const QString& codice) { return codice.trimmed().left(3); }

}  // namespace archive
