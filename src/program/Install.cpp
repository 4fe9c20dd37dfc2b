#include "program/Install.h"

#include "import/ui/Install.h"
#include "platform/forms/Install.h"
#include "registry/Install.h"
#include "registry/cadastre/Install.h"
#include "registry/millesimal/Install.h"
#include "registry/suppliers/Install.h"
#include "reports/Install.h"
#include "reports/sheets/Install.h"
#include "shell/Install.h"
#include "tools/Install.h"
#include "water/readings/Install.h"
#include "water/setup/Install.h"

namespace program {

// Nothing registers itself from a static initialiser, which the linker would
// drop from a static library.
void Install() {
    forms::Install();
    tools::Install();
    registry::Install();
    registry::suppliers::Install();
    water::setup::Install();
    registry::cadastre::Install();
    registry::millesimal::Install();
    water::readings::Install();
    reports::Install();
    reports::sheets::Install();
    imports::Install();
    shell::Install();
}

}  // namespace program
