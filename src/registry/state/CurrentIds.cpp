/*
 * Hands out one shared instance of each state, built on the first call.
 */
#include "registry/state/CurrentIds.h"

namespace registry {

frmAnaCondominioState& frmAnaCondominio() {
    static frmAnaCondominioState state;
    return state;
}

frmAnaAmministratoreState& frmAnaAmministratore() {
    static frmAnaAmministratoreState state;
    return state;
}

}  // namespace registry
