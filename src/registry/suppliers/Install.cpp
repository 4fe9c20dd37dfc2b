/*
 * Registers a factory under the supplier window's name; the window is built only when that factory
 * is called.
 */
#include "registry/suppliers/Install.h"

#include "data/ui/WindowRegistry.h"
#include "registry/suppliers/frmAnaFornitore.h"

namespace registry::suppliers {

void Install() {
    data::Windows().Register(QStringLiteral("frmAnaFornitore"),
                             {[](data::Instance) -> QWidget* { return new windows::frmAnaFornitore; }, {}});
}

}  // namespace registry::suppliers
