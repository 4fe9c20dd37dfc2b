/*
 * Passes a written file to the desktop service and falls back to a message box showing its path.
 */
#include "data/ui/HandOver.h"

#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace data {

void OpenWrittenFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (desktop::Desktop().openFile(path)) return;
    // Native separators show the path as the system writes it.
    dialogs::MsgBox(kNoProgramForFile + QDir::toNativeSeparators(path), dialogs::Buttons::Ok, dialogs::Icon::Information);
}

}  // namespace data
