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

frmAnaPalazzinaState& frmAnaPalazzina();
frmAnaScalaState& frmAnaScala();

}  // namespace registry
