/*
 * Looks up archive files and folders by name without regard to case, and reads files through a
 * replaceable reader. Lookups go through Entries, whose sorted listing settles which of several
 * names equal but for case is taken. The folder is listed again on each lookup, so changes on disk
 * are seen.
 */
#include "import/archive/Folders.h"

#include "data/ErrInfo.h"
#include "platform/Installable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace archive {
namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Names without regard to case, then exactly, so the order is total.
bool NameOrder(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList Entries(const QString& folder, QDir::Filters kind) {
    // Unsorted here, because NameOrder puts the names in order just below.
    QStringList names = QDir(folder).entryList(kind | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), NameOrder);
    return names;
}

std::optional<QString> Find(const QString& folder, const QString& name, QDir::Filters kind) {
    if (name.isEmpty()) return std::nullopt;
    const QStringList names = Entries(folder, kind);
    const auto found = FindByName(names, name, [](const QString& n) -> const QString& { return n; });
    if (found == names.end()) return std::nullopt;
    // The path carries the name as it stands on disk, which a case-sensitive file system needs,
    // and not as it was asked for.
    return QDir(folder).filePath(*found);
}

bool IsUnitFile(const QString& name, const QString& estensione) {
    static const QString prefix = QStringLiteral("ARC1");
    constexpr int kCodes = 2;
    // The length is compared first, which keeps at() in range: ARC1AA.ABC has 4 + 2 + 1 + 3 = 10
    // characters.
    return name.size() == prefix.size() + kCodes + 1 + estensione.size() && SameName(name.left(prefix.size()), prefix)
        && name.at(prefix.size() + kCodes) == QLatin1Char('.')
        && SameName(name.mid(prefix.size() + kCodes + 1), estensione);
}

}  // namespace

std::optional<QString> FindFile(const QString& folder, const QString& name) { return Find(folder, name, QDir::Files); }

std::optional<QString> FindFolder(const QString& folder, const QString& name) { return Find(folder, name, QDir::Dirs); }

QStringList Subfolders(const QString& folder) { return Entries(folder, QDir::Dirs); }

QStringList UnitFiles(const QString& folder, const QString& estensione) {
    QStringList found;
    // NameOrder puts ARC1AA.ABC before arc1AA.ABC, capitals having the lower codes, so the first
    // is kept.
    for (const QString& name : Entries(folder, QDir::Files))
        if (IsUnitFile(name, estensione) && std::none_of(found.begin(), found.end(), [&](const QString& f) { return SameName(f, name); }))
            found << name;
    return found;
}

QByteArray ReadArchiveFile(const QString& path) { return platform::Installable<ArchiveFileReader>::Get().Read(path); }

ArchiveFileReader* SetArchiveFileReader(ArchiveFileReader* reader) {
    return platform::Installable<ArchiveFileReader>::Set(reader);
}

QByteArray ArchiveFileReader::Read(const QString& path) {
    QFile file(path);
    // Checked before the open, since opening a pipe could block.
    if (!QFileInfo(path).isFile()) data::Raise(data::errs::FileNotFound, path);
    if (!file.open(QIODevice::ReadOnly)) data::Raise(data::errs::PathFileAccessError, path);
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when it fails midway, so the error state is what tells a
    // partial read.
    if (file.error() != QFileDevice::NoError) data::Raise(data::errs::PathFileAccessError, path);
    return bytes;
}

}  // namespace archive
