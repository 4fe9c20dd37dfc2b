/*
 * Enters the reading and invoice windows in the window registry, each with a factory that makes a
 * new window, so that other code can open them by name.
 */
#include "water/readings/Install.h"

#include "data/ui/WindowRegistry.h"
#include "water/readings/frmHydFattura.h"
#include "water/readings/frmHydLettura.h"

namespace water::readings {

void Install() {
    data::Windows().Register(QStringLiteral("frmHydLettura"),
                             {[](data::Instance) -> QWidget* { return new frmHydLettura; }, {}});
    data::Windows().Register(QStringLiteral("frmHydFattura"),
                             {[](data::Instance) -> QWidget* { return new frmHydFattura; }, {}});
}

}  // namespace water::readings
