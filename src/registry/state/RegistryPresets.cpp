/*
 * Keeps one instance of each preset for the whole program, built when first asked for. The
 * accessors return references, so a filter set by an opener is what the window later reads.
 */
#include "registry/state/RegistryPresets.h"

namespace registry {

frmAnaPalazzinaState& frmAnaPalazzina() {
    static frmAnaPalazzinaState state;
    return state;
}

frmAnaScalaState& frmAnaScala() {
    static frmAnaScalaState state;
    return state;
}

frmAnaAnagraficaState& frmAnaAnagrafica() {
    static frmAnaAnagraficaState state;
    return state;
}

frmAnaUnitaImmobiliareFullState& frmAnaUnitaImmobiliareFull() {
    static frmAnaUnitaImmobiliareFullState state;
    return state;
}

frmAnaUnitaImmobiliareState& frmAnaUnitaImmobiliare() {
    static frmAnaUnitaImmobiliareState state;
    return state;
}

}  // namespace registry
