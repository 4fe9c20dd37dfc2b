#pragma once
#include <QString>

// The filters that openers set on the building and staircase windows before
// showing them, kept apart from the windows so that setting them never makes
// a window. Each holds an id, "*" for every row of the scope, or "" for none;
// the window replaces it with the ids of the record it shows.
namespace registry {

struct frmAnaPalazzinaState {
    QString IdPalazzina;
};

struct frmAnaScalaState {
    QString IdPalazzina;
    QString IdScala;
};

// The persons window: "*" for every person of the current condominium, or
// the id of one person.
struct frmAnaAnagraficaState {
    QString IdAnagrafica;
};

// The unit record: the staircase ("*" for every staircase of the current
// condominium) and the unit filter, always "*" from the openers.
struct frmAnaUnitaImmobiliareFullState {
    QString IdScala;
    QString IdUnitaImmobiliare;
};

// The units-per-staircase editor: the building and the staircase filters,
// "*" from the openers; after every move the current staircase's ids.
struct frmAnaUnitaImmobiliareState {
    QString IdPalazzina;
    QString IdScala;
};

frmAnaPalazzinaState& frmAnaPalazzina();
frmAnaScalaState& frmAnaScala();
frmAnaAnagraficaState& frmAnaAnagrafica();
frmAnaUnitaImmobiliareFullState& frmAnaUnitaImmobiliareFull();
frmAnaUnitaImmobiliareState& frmAnaUnitaImmobiliare();

}  // namespace registry
