#include "water/setup/Install.h"

#include "data/ui/WindowRegistry.h"
#include "water/setup/frmHydMisuratoreGenerale.h"

namespace water::setup {

namespace {

template <typename Window>
data::WindowClass Plain() {
    return {[](data::Instance) -> QWidget* { return new Window; }, {}};
}

}  // namespace

void Install() {
    data::Windows().Register(QStringLiteral("frmHydMisuratoreGenerale"), Plain<frmHydMisuratoreGenerale>());
}

}  // namespace water::setup
