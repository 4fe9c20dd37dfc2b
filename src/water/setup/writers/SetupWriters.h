#pragma once
#include <QString>

// The writers that create water set-up records without a window, for the
// registry windows, the new-condominium wizard and the imports. Each finds what
// exists and creates only what is missing, so it can run again over the same
// data; each traps its errors under its own name and tells its caller whether
// it completed, so that a caller holding a transaction can roll back its unit
// of work. They write in whatever transaction the caller holds.
namespace water::setup {

// The water meter of a unit: the first one found, else a new one with
// "Numero di cifre intere" 4 and the audit fields. IdMisuratore receives its
// key; on failure it keeps what the caller put in it. False when an error was
// trapped.
bool Importa_PalazzinaScala_ScriviUIMisuratore(const QString& IdUnitaImmobiliare, QString& IdMisuratore);

// Links every staircase of the current condominium that no general meter serves
// yet to every general meter of the condominium, with the audit fields; a pair
// already linked stays as it is, and without general meters nothing is written.
// False when an error was trapped.
bool Insert_ScalaIntoMisuratoreGenerale();

}  // namespace water::setup
