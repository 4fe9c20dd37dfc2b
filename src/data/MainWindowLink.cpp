/*
 * Keeps the installed link and hands the same pointer to the status line, so that both change
 * together.
 */
#include "data/MainWindowLink.h"

#include "platform/Installable.h"

namespace data {

using ProgramMainWindow = platform::Installable<MainWindowLink>;

MainWindowLink& MainWindow() { return ProgramMainWindow::Get(); }

MainWindowLink* SetMainWindow(MainWindowLink* link) {
    platform::ProgramStatusLine::Set(link);
    return ProgramMainWindow::Set(link);
}

}  // namespace data
