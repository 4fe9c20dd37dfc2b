#pragma once
#include "data/ui/MainForm.h"
#include "platform/dao/Database.h"
#include "support/AdminWindow.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The main window as the engine sees it: what it was told, and which child is active.
class FakeMain : public data::MainForm {
public:
    FakeMain();
    ~FakeMain() override;

    void ShowStatusText(const QString& text) override;
    QString StatusMessage() const override { return status; }
    void Menu_Activate() override;
    void Menu_Deactivate() override { ++menuDeactivations; }
    data::ChildForm* ActiveForm() const override { return active; }
    QString IdCondominio() const override { return idCondominio; }
    void OpenUltimoCondominio() override { ++reopenings; }

    QString status;
    QStringList history;
    int menuActivations = 0;
    int menuDeactivations = 0;
    int reopenings = 0;
    data::ChildForm* active = nullptr;
    QString idCondominio;

private:
    data::MainForm* previous_;
};

// Fresh copies of the shipped databases opened as the program's main and
// per-installation databases, with every right, a fake main window and
// scripted dialogs.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Administrators "Amm 01".."Amm NN" with surnames "Cognome 1".."Cognome N".
    void addAdministrators(int count);
    // A window on the administrators, loaded, shown and (when asked) activated.
    std::unique_ptr<TestWindow> openWindow(const QString& source = kAdminSource, bool active = true);
    dao::Variant valueOf(const QString& sql);
    QString current(TestWindow& window);

    ScriptedDialogs dialogs;
    FakeMain main;
    QTemporaryDir dir;
    ProgramDatabase program;
    QString path;
    std::shared_ptr<dao::Database> db;
};
