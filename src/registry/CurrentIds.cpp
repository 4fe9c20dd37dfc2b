/*
 * Keeps one shared state object per window and one caption callback, each built at its first use
 * rather than at program start.
 */
#include "registry/CurrentIds.h"

namespace registry {

namespace {
std::function<void()>& Installed() {
    static std::function<void()> setCaption;
    return setCaption;
}
}  // namespace

frmAnaCondominioState& frmAnaCondominio() {
    static frmAnaCondominioState state;
    return state;
}

frmAnaAmministratoreState& frmAnaAmministratore() {
    static frmAnaAmministratoreState state;
    return state;
}

void SetCaption() {
    // Without an installed callback the call does nothing.
    if (Installed()) Installed()();
}

void SetSetCaption(std::function<void()> setCaption) { Installed() = std::move(setCaption); }

}  // namespace registry
