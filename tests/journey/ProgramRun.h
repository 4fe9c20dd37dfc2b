#pragma once
#include "support/RecordingProgramEnd.h"
#include "support/TempHome.h"
#include "support/UserDriver.h"

#include "platform/desktop/RecordingDesktopService.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace shell {
class frmMain;
}

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The whole program, started as a user starts it (splash, password, main
// window, databases, last condominium) in the test's throw-away home, with the
// dialogs scripted, the desktop recorded and an end-at-once recorded instead
// of ending the tests.
class ProgramRun : public ::testing::Test {
protected:
    // The program's windows and services, installed once for the process as
    // the program installs them at start, before any test's doubles take their place.
    static void SetUpTestSuite();

    // Starts the program and runs `user` once the main window shows with no
    // modal window over it; returns the program's exit code once it ended.
    // When `user` leaves the program running, it is closed for it.
    int Run(const std::function<void(shell::frmMain&, UserDriver&)>& user);

    // A condominium made as the wizard makes it (two staircases of two units,
    // each with its meters, a supplier and a general meter), stored in the data
    // folder before the program starts and made the one used last.
    static void SeedCondominium();

    dialogs::ScriptedDialogService& Dialogs() { return *dialogs_; }
    void SetDialogs(dialogs::ScriptedDialogService& service) { dialogs_ = &service; }

    TempHome home;
    ScriptedDialogs scripted;
    desktop::RecordingDesktopService desktop;
    RecordingProgramEnd endedNow;

private:
    dialogs::ScriptedDialogService* dialogs_ = &scripted;
};
