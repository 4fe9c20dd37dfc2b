/*
 * Each accessor makes its state on the first call and hands back that same object every time.
 */
#include "registry/cadastre/CadastreState.h"

namespace registry::cadastre {

frmAnaGruppoCatastaleState& frmAnaGruppoCatastale() {
    static frmAnaGruppoCatastaleState state;
    return state;
}

frmAnaCategoriaCatastaleState& frmAnaCategoriaCatastale() {
    static frmAnaCategoriaCatastaleState state;
    return state;
}

}  // namespace registry::cadastre
