#include "Composition.h"
#include "platform/desktop/TimeZone.h"
#include "shell/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    // Before anything reads a local time (the toolkit does as it starts): the
    // zone is read once for the whole run, so a change of the machine's zone
    // is seen at the program's next start.
    desktop::ReadTimeZoneOnce();
    shell::Application app(argc, argv);
    InstallProgram();
    return shell::Main(app);
}
