#pragma once
#include <QString>

// The statements that the supplier and general-meter windows share with the
// set-up writers. Each is one INSERT ... SELECT run with the fail-on-error
// option, so it writes all its rows or none; keys are bound parameters. They
// trap nothing: the caller reports a failure under its own name, inside its
// own transaction. The rows they insert carry no audit values. An empty or
// non-numeric key raises type mismatch (13) before anything runs.
namespace water::setup {

// Copies into the supplier's fees every default fee whose name ("Canone",
// without regard to case) the supplier lacks, with its own "Progressivo".
// Returns the number of fees copied.
int CopiaCanoniPredefiniti(const QString& IdFornitore);

// The same for the bands ("Fascia"), with every field of the default band.
int CopiaFascePredefinite(const QString& IdFornitore);

// Links the general meter to every staircase of the condominium's buildings
// that it does not serve yet. Returns the number of links written.
int CollegaScaleMancanti(const QString& IdMisuratoreGenerale, const QString& IdCondominio);

}  // namespace water::setup
