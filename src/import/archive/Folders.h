#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

// Finding the archives' files and folders. The archives come from a system
// that ignores the case of names, so every name is matched without regard to
// case: the entry of exactly that name first, else the first in name order.
// Names are literal: "*", "?", "#" and "[" are ordinary characters here.
// Hidden entries (named with a leading dot here) are not listed, as the old
// system did not list its hidden ones; devices, pipes and sockets are never
// found, so no read can block; a folder that cannot be listed holds nothing.
namespace archive {

// The element of the range whose name (nameOf gives it) is exactly `name`,
// else the first whose name equals it without regard to case; the range's end
// when none does. Every name the archives hold is matched by this rule.
template <class Range, class NameOf>
auto FindByName(const Range& range, const QString& name, NameOf nameOf) {
    const auto exact = std::find_if(range.begin(), range.end(), [&](const auto& e) { return nameOf(e) == name; });
    if (exact != range.end()) return exact;
    return std::find_if(range.begin(), range.end(),
                        [&](const auto& e) { return nameOf(e).compare(name, Qt::CaseInsensitive) == 0; });
}

// The path of the file of that name in the folder.
std::optional<QString> FindFile(const QString& folder, const QString& name);

// The path of the subfolder of that name.
std::optional<QString> FindFolder(const QString& folder, const QString& name);

// The names of the folder's subfolders in name order, without "." and "..".
QStringList Subfolders(const QString& folder);

// The names of the unit files ARC1??.<estensione> of a condominium's folder in
// name order: "?" stands for exactly one character, the rest is literal, and
// of names equal but for case only the first counts. Folders never count.
QStringList UnitFiles(const QString& folder, const QString& estensione);

// The whole content of an archive file (53 when it cannot be found, 75 when it
// cannot be read), through the reader installed.
QByteArray ReadArchiveFile(const QString& path);

// How archive files are read: from the disk, unless a test installs a reader
// that fails where it wants a read to fail.
class ArchiveFileReader {
public:
    virtual ~ArchiveFileReader() = default;
    virtual QByteArray Read(const QString& path);
};

// Installs a reader (nullptr goes back to the disk's) and returns the previous one.
ArchiveFileReader* SetArchiveFileReader(ArchiveFileReader* reader);

}  // namespace archive
