#pragma once
#include "platform/StatusLine.h"

#include <QString>

// What the data layer asks of the main window, which lives above it. The main
// window installs its implementation when it loads; until then (and in tests
// that install none) the requests go nowhere.
namespace data {

// Its SetStatusMessage writes a text into panel 1 of the status bar, the
// program's message line.
class MainWindowLink : public platform::StatusLine {
public:
    // Brings the menus and toolbar in step with the active window and the rights.
    virtual void Menu_Activate() {}
    // The caption of the active child window, "" when none is active.
    virtual QString ActiveFormCaption() const { return {}; }
};

// The link in use; a do-nothing one when none is installed.
MainWindowLink& MainWindow();

// Installs a link (nullptr removes it), which is the program's status line
// too, and returns the previous one.
MainWindowLink* SetMainWindow(MainWindowLink* link);

}  // namespace data
