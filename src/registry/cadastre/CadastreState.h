#pragma once
#include <QString>

// The filters that openers set on the cadastral windows before showing them,
// kept apart from the windows so that setting them never makes a window.
// "*" lists every row; after each move the window holds the ids of its
// current row in them.
namespace registry::cadastre {

struct frmAnaGruppoCatastaleState {
    QString IdGruppoCatastale;
};

struct frmAnaCategoriaCatastaleState {
    QString IdGruppoCatastale;
    QString IdCategoriaCatastale;
};

frmAnaGruppoCatastaleState& frmAnaGruppoCatastale();
frmAnaCategoriaCatastaleState& frmAnaCategoriaCatastale();

}  // namespace registry::cadastre
