#include "Composition.h"
#include "shell/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    shell::Application app(argc, argv);
    InstallProgram();
    return shell::Main(app);
}
