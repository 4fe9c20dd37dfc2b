// Opens the data, says "ready", then closes and backs them up again and again
// until it is killed. The home, the data folder and the shipped files come
// from the environment the test gives it.
#include "data/frmDatabase.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    dialogs::ScriptedDialogService dialogs;
    data::frmDatabase form;
    if (!form.OpenDb()) return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        form.CloseDb();
        form.BackupDb();
        if (!form.OpenDb()) return 3;
    }
}
