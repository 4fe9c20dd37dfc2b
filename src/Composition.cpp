/*
 * Runs the Install function of each library in one fixed sequence, on which the whole program's
 * windows and services depend.
 */
#include "Composition.h"

#include "import/ui/Install.h"
#include "platform/forms/Install.h"
#include "registry/Install.h"
#include "registry/suppliers/Install.h"
#include "registry/cadastre/Install.h"
#include "registry/millesimal/Install.h"
#include "reports/Install.h"
#include "reports/sheets/Install.h"
#include "shell/Install.h"
#include "tools/Install.h"
#include "water/readings/Install.h"
#include "water/setup/Install.h"

void InstallProgram() {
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
    // The shell goes in last, once the windows and services of the other libraries are installed.
    shell::Install();
}
