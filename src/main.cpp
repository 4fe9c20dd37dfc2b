#include "program/Install.h"
#include "shell/Startup.h"

#include <QApplication>

// The composition root: every library installs its windows and services
// (program::Install, from the platform up) before the program starts.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    program::Install();
    return shell::Main(app);
}
