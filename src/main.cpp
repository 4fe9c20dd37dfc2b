#include "Composition.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallProgram();
    return shell::Main(app);
}
