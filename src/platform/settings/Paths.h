#pragma once
#include <QString>

// Where the program finds and keeps its files.
namespace settings {

// Joins a folder and a file name, each trimmed of surrounding blanks, with one
// separator added only when the folder does not already end with one.
QString JoinPath(const QString& folder, const QString& name);

// The per-user program folder for what the program writes (the per-installation
// database, the error log, report styles): ~/.local/share/calvira/Hydrova.
QString ProgramFolder();

// The folder of the shipped read-only files (the empty main database, the
// per-installation template, help): $HYDROVA_SHARE_DIR when set, else beside the
// executable, else share/hydrova of an installed program.
QString ShareFolder();

// The data folder used when none is set: ~/calvira.
QString DefaultDataFolder();

// True when the two texts name one folder: the same path once made absolute
// and cleaned of "." and ".." and doubled or trailing separators, or, for
// folders that exist, the same path with every link followed. Letter case
// counts: "/srv/Dati" and "/srv/dati" are two folders.
bool SameFolder(const QString& first, const QString& second);

// A free name beside a file for keeping it aside, with the reason and the
// date and time: "HydrovaU-danneggiato-20261216-031500.Mdb", followed by
// "-2", "-3"... before the extension while the name is taken.
QString AsideName(const QString& file, const QString& reason);

}  // namespace settings
