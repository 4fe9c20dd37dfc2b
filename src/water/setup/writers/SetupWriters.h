#pragma once
#include <QString>

#include <functional>

// The writers that create water set-up records without a window, for the
// registry windows, the new-condominium wizard and the imports. Each finds what
// exists and creates only what is missing, so it can run again over the same
// data; each traps its errors under its own name and tells its caller whether
// it completed, so that a caller holding a transaction can roll back its unit
// of work. They write in whatever transaction the caller holds.
namespace dao {
class Recordset;
}

namespace water::setup {

// The water meter of a unit: the first one found, else a new one with
// "Numero di cifre intere" 4 and the audit fields. IdMisuratore receives its
// key; on failure it keeps what the caller put in it. False when an error was
// trapped. An import that has just added the unit, which then has no meter
// yet, gives `nuovi`: the record set of meters to add it to without a lookup.
bool Importa_PalazzinaScala_ScriviUIMisuratore(const QString& IdUnitaImmobiliare, QString& IdMisuratore,
                                               const std::function<dao::Recordset&()>& nuovi = {});

// Links every staircase of the current condominium that no general meter serves
// yet to every general meter of the condominium, with the audit fields; a pair
// already linked stays as it is, and without general meters nothing is written.
// False when an error was trapped.
bool Insert_ScalaIntoMisuratoreGenerale();

// The four below write all or nothing: a call that fails has reported its
// error under its own name, taken back what it wrote and left its
// out-parameters as the caller had them; it returns false, and the caller
// stops. Every lookup compares exactly, without regard to case.

// The water supplier named NomeFornitore ("ACEA" when blank, written back),
// found by its "Ragione sociale" or created with the next "Codice fornitore",
// linked to the condominium, with its water row and the default fees and bands
// it lacks. IdFornitore receives its key.
[[nodiscard]] bool Importa_Fornitore(QString& NomeFornitore, const QString& IdCondominio, QString& IdFornitore);

// Copies to the supplier the default fees and bands whose names it lacks.
[[nodiscard]] bool Importa_Fornitore_CanoniFasce(const QString& IdFornitore);

// The condominium's general meter of that supplier (the first one), else a new
// one with "Numero di cifre intere" 4. IdMisuratoreGenerale receives its key.
[[nodiscard]] bool Importa_MisuratoreGenerale(const QString& IdCondominio, const QString& IdFornitore,
                                              QString& IdMisuratoreGenerale);

// Links the general meter to every staircase of the condominium it does not
// serve yet; a pair already linked stays as it is.
[[nodiscard]] bool Importa_MisuratoreGenerale_Scale(const QString& IdCondominio, const QString& IdMisuratoreGenerale);

}  // namespace water::setup
