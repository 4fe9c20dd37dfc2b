/*
 * Fills the program's window registry with one factory per water set-up window, keyed by the
 * window's name. A factory ignores the instance it is handed and creates a new window when called,
 * so registering builds no window.
 */
#include "water/setup/Install.h"

#include "data/ui/WindowRegistry.h"
#include "water/setup/GlobalList.h"
#include "water/setup/frmHydFornitore.h"
#include "water/setup/frmHydImpegnoMinimo.h"
#include "water/setup/frmHydListaGlobale.h"
#include "water/setup/frmHydMisuratore.h"
#include "water/setup/frmHydMisuratoreGenerale.h"

namespace water::setup {

namespace {

template <typename Window>
data::WindowClass Plain() {
    return {[](data::Instance) -> QWidget* { return new Window; }, {}};
}

// The lambda keeps a reference, so the list must outlive the registry entry; the static objects
// behind Ambienti() and the other two do.
data::WindowClass ListOf(const GlobalList& list) {
    return {[&list](data::Instance) -> QWidget* { return new frmHydListaGlobale(list); }, {}};
}

}  // namespace

void Install() {
    data::WindowRegistry& program = data::Windows();
    for (const GlobalList* list : {&Ambienti(), &CanoniPredefiniti(), &FascePredefinite()})
        program.Register(list->windowName, ListOf(*list));
    program.Register(QStringLiteral("frmHydFornitore"), Plain<frmHydFornitore>());
    program.Register(QStringLiteral("frmHydMisuratoreGenerale"), Plain<frmHydMisuratoreGenerale>());
    program.Register(QStringLiteral("frmHydMisuratore"), Plain<frmHydMisuratore>());
    program.Register(QStringLiteral("frmHydImpegnoMinimo"), Plain<frmHydImpegnoMinimo>());
}

}  // namespace water::setup
