#include "registry/millesimal/Install.h"

#include "data/ui/WindowRegistry.h"
#include "registry/millesimal/frmAnaMillesimi.h"
#include "registry/millesimal/frmAnaTabellaMillesimale.h"

namespace registry::millesimal {

// Neither window has a filter of its own: both always show the current condominium.
void Install() {
    data::WindowRegistry& program = data::Windows();
    program.Register(QStringLiteral("frmAnaTabellaMillesimale"),
                     {[](data::Instance) -> QWidget* { return new windows::frmAnaTabellaMillesimale; }, {}});
    program.Register(QStringLiteral("frmAnaMillesimi"),
                     {[](data::Instance) -> QWidget* { return new windows::frmAnaMillesimi; }, {}});
}

}  // namespace registry::millesimal
