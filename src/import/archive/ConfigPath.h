#pragma once
#include <QString>

namespace archive {

// The folder a path of the archive's configuration names, given the folder
// the user chose for the archive. A path with a drive letter or a backslash,
// or a "\\host\share" path, was written on the old system: its drive or share
// and its "." and ".." parts drop, and it names the longest tail of its parts
// found under the chosen folder (any case, part by part), else the chosen
// folder itself. A path starting with "/" is used as it is; any other is
// relative to the chosen folder. Either comes without a final separator.
QString ConfigFolder(const QString& configured, const QString& chosen);

// The extension of every archive file of a condominium: the first three
// characters of its trimmed code.
QString Estensione(const QString& codice);

}  // namespace archive
