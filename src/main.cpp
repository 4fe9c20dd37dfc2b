#include "platform/dialogs/DialogService.h"
#include "platform/forms/QtDialogService.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::QtDialogService qtDialogs;
    dialogs::SetDialogs(&qtDialogs);
    return shell::Main(app);
}
