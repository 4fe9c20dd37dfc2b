/*
 * Finds a desktop calculator by trying the known names in order and starts it detached, with a
 * message when none is found or the start fails.
 */
#include "shell/Calcolatrice.h"

#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

QString FindCalcolatrice() {
    for (const QString& name : kCalcolatrici) {
        // findExecutable gives an empty path for a name not on the PATH, and the next one is
        // tried.
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

void StartCalcolatrice() {
    const QString program = FindCalcolatrice();
    if (program.isEmpty())
        dialogs::MsgBox(kNessunaCalcolatrice, dialogs::Buttons::Ok, dialogs::Icon::Information);
    else if (!desktop::Desktop().startDetached(program, {}))
        dialogs::MsgBox(kCalcolatriceNonAvviata.arg(QFileInfo(program).fileName()), dialogs::Buttons::Ok,
                        dialogs::Icon::Information);
}

}  // namespace shell
