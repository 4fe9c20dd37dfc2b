#pragma once
#include "data/ui/ChildForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/WindowRegistry.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <gtest/gtest.h>

// The main window as the registry windows see it: a Record menu whose items
// every activation shows again before the active window's own Menu_Activate,
// the status line, the active child, and how often the caption was rebuilt.
class RecordMenuMain : public data::MainForm {
public:
    RecordMenuMain();
    ~RecordMenuMain() override;

    void ShowStatusText(const QString& text) override { status = text; }
    QString StatusMessage() const override { return status; }
    void Menu_Activate() override;
    data::ChildForm* ActiveForm() const override { return active; }
    QString IdCondominio() const override;
    void SetCaption() override { ++captions; }
    QAction* mnRecItem(int index) const override { return items_.value(index); }
    // Loads and shows the window, then makes it the active child.
    void ShowChild(data::ChildForm& form) override;

    QString status;
    QPointer<data::ChildForm> active;
    int captions = 0;

private:
    QList<QAction*> items_;
    data::MainForm* previous_;
};

// The registry's windows installed in a registry of their own, on a copy of
// the shipped database holding the administrator "Rossi" (code 1) and his
// condominium "C01", which is the current one.
class RegistryTest : public ::testing::Test {
protected:
    RegistryTest();
    ~RegistryTest() override;

    // Opens a registered window as the menus do and returns it, loaded and active.
    template <typename Window>
    Window& open(const QString& name, data::OpenKind kind = data::OpenKind::OpenOrFocus, const data::Presets& presets = {}) {
        EXPECT_TRUE(windows.Open(name, kind, presets)) << name.toStdString();
        auto* window = dynamic_cast<Window*>(windows.Loaded(name));
        if (!window) throw std::runtime_error("the window did not open");
        return *window;
    }
    // The first message box shown, "" when none was.
    QString firstMessage() const;
    // Answers the next box with Ok when a message is expected.
    void expectMessage(const QString& message);

    ScriptedDialogs dialogs;
    ProgramDatabase database;
    RecordMenuMain main;
    data::WindowRegistry windows;
    data::WindowRegistry* previousWindows;
    QString rossi;
    QString condominio;
};
