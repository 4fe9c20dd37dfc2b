#pragma once
#include <QString>

// The program-wide current condominium and administrator: the public variables
// IdCondominio of the condominium window and IdAmministratore of the
// administrator window. They live in these small state objects, apart from the
// windows, so that reading or writing them never creates a window.
namespace registry {

struct frmAnaCondominioState {
    // "Id Condominio" of the current condominium as text; "" when there is none.
    QString IdCondominio;
};

struct frmAnaAmministratoreState {
    // "Id Amministratore" of the current administrator as text; "" when there is none.
    QString IdAmministratore;
};

frmAnaCondominioState& frmAnaCondominio();
frmAnaAmministratoreState& frmAnaAmministratore();

}  // namespace registry
