/*
 * Seeds the condominium and then starts the program before the driver binds to its main window.
 */
#include "support/StartedProgram.h"

#include "shell/frmMain.h"

namespace {

shell::frmMain& StartSeeded(ProgramFixture& program) {
    program.SeedCondominium();
    return program.Start();
}

}  // namespace

StartedProgramTest::StartedProgramTest() : main(StartSeeded(program)), user(main, program.dialogs) {}
