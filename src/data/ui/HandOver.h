#pragma once
#include <QString>

// What the program hands to the desktop, and what it tells the user when the
// desktop does not take it: a hand-over that fails is never silent.
namespace data {

// Opens a file the program has just written with the desktop's program for
// its type. When no program takes it, the user is told where the file is; a
// file that was not written (a report that refused to rebuild) is left to the
// message that refused it.
void OpenWrittenFile(const QString& path);

inline const QString kNoProgramForFile =
    QStringLiteral("Nessun programma del sistema apre questo tipo di file.\n\nIl file è stato salvato in:\n");

}  // namespace data
