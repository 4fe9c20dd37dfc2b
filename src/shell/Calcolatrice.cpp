#include "shell/Calcolatrice.h"

#include <QProcess>
#include <QStandardPaths>

namespace shell {

QString FindCalcolatrice() {
    for (const QString& name : kCalcolatrici) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

void StartCalcolatrice() {
    const QString program = FindCalcolatrice();
    if (program.isEmpty()) return;
    if (!QProcess::startDetached(program, {})) qWarning("The calculator %s did not start", qPrintable(program));
}

}  // namespace shell
