#include "shell/Calcolatrice.h"

#include "platform/desktop/DesktopService.h"

#include <QStandardPaths>

namespace shell {

QString FindCalcolatrice() {
    for (const QString& name : kCalcolatrici) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

// A calculator that does not start is logged by the desktop service; the user sees nothing.
void StartCalcolatrice() {
    const QString program = FindCalcolatrice();
    if (!program.isEmpty()) desktop::Desktop().startDetached(program, {});
}

}  // namespace shell
