#pragma once
#include "data/MainWindowLink.h"

#include <QString>

namespace data {

class ChildForm;

// What the record engine and the child windows ask of the main window, which
// lives above them (the shell implements it in frmMain and installs it when it
// loads). The defaults stand for a program with no main window: no active
// child, an empty status bar.
class MainForm : public MainWindowLink {
public:
    // The text of status panel 1, the program's message line.
    virtual QString StatusMessage() const { return {}; }
    // The active child window, or none.
    virtual ChildForm* ActiveForm() const { return nullptr; }
    QString ActiveFormCaption() const override;
    // Puts the menus and toolbar back to the state of no active window.
    virtual void Menu_Deactivate() {}
    // What every data window calls on load: status panel 1 = "_" and the
    // engine's QueryUnload_Cancel cleared.
    virtual void Initialize();
    // Shows a child window (not modally) and brings it to the front.
    virtual void ShowChild(ChildForm& form);
    // Writes the caption and the status panel that names the current
    // administrator and condominium.
    virtual void SetCaption() {}
    // The id of the current condominium as text, "" when there is none.
    virtual QString IdCondominio() const { return {}; }
};

// The main window in use; a do-nothing one when none is installed.
MainForm& frmMain();

// Installs the main window (nullptr removes it) both here and as the data
// layer's MainWindowLink; returns the previous one.
MainForm* SetFrmMain(MainForm* form);

// The no-message mark of status panel 1.
inline const QString kNoMessage = QStringLiteral("_");

}  // namespace data
