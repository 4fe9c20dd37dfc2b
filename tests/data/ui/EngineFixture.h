#pragma once
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Database.h"
#include "platform/forms/TextBox.h"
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

    void SetStatusMessage(const QString& text) override;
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

// A data window over the administrators, counting the engine's calls.
class TestWindow : public data::DataForm {
public:
    TestWindow(const QString& databaseName, const QString& recordSource);

    void DataSourceInitialize() override;
    void DataAddNewAfter() override { ++addNewAfter; }
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override { ++repositionAfter; }
    void DataUpdateAfter() override { ++updateAfter; }

    forms::TextBox* txtAmministratore;
    forms::TextBox* txtCognome;
    forms::TextBox* txtUnbound;
    QString databaseName;
    QString recordSource;
    bool failCheck = false;
    bool windowDeletes = false;
    int addNewAfter = 0;
    int repositionAfter = 0;
    int updateAfter = 0;
    int deleteBefore = 0;
};

inline const QString kAdminCaption = QStringLiteral("Amministratore di condominio");
inline const QString kAdminSource = QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
inline const QString kCheckMessage = QStringLiteral("Il campo AMMINISTRATORE è obbligatorio");

// A fresh copy of the shipped database opened as the program's main database
// with every right, a fake main window and scripted dialogs.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Administrators "Amm 01".."Amm NN" with surnames "Cognome 1".."Cognome N".
    void addAdministrators(int count);
    // A window on the administrators, its source set up, shown and (when asked) activated.
    std::unique_ptr<TestWindow> openWindow(const QString& source = kAdminSource, bool active = true);
    dao::Variant valueOf(const QString& sql);
    QString current(TestWindow& window);

    ScriptedDialogs dialogs;
    FakeMain main;
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<dao::Database> db;
};
