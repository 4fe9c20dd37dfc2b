#pragma once
#include "platform/desktop/RecordingDesktopService.h"
#include "shell/frmMain.h"
#include "support/RecordingProgramEnd.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

class QAction;

// The whole program as main() puts it together, in a throw-away home: every
// subsystem installed, the shipped databases opened by the main window's load,
// its commands routed and the window shown as large as a 1280x900 screen
// lets it; the dialogs scripted and the desktop recorded.
class WholeProgramTest : public ::testing::Test {
protected:
    WholeProgramTest();
    ~WholeProgramTest() override;

    // The condominium becomes the current one, as the chooser makes it, also
    // for the next start (the windows after which the program opens the last
    // condominium again).
    void MakeCurrent(const QString& idCondominio);
    // The menu item at the end of the path of captions, "&" left out
    // ({"Anagrafiche", "Vista ad albero per...", "Condominio"}); none when the
    // path leads nowhere.
    QAction* MenuItem(const QStringList& path) const;
    // Triggers that menu item as a click does; fails the test when there is none.
    void Click(const QStringList& path);
    // The loaded default instance of a registered window, none when it is not loaded.
    template <class W>
    W* Loaded(const QString& name) const;

private:
    struct Installed {
        Installed();
    };

protected:
    TempHome home;
    Installed installed;  // the program's own services, which the two below then replace
    ScriptedDialogs dialogs;
    desktop::RecordingDesktopService desktop;
    RecordingProgramEnd endedNow;
    std::unique_ptr<shell::frmMain> main;
};

QWidget* LoadedWindow(const QString& name);

template <class W>
W* WholeProgramTest::Loaded(const QString& name) const {
    return dynamic_cast<W*>(LoadedWindow(name));
}
