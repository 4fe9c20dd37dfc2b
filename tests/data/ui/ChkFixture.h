/*
 * Gives the field and record checks a real database to work on while keeping every side effect
 * inside the test. The constructor copies the shipped file into a temporary folder, opens the copy
 * and resets the global error state that an earlier test may have left.
 */
#pragma once
#include "data/MainWindowLink.h"
#include "data/ui/FieldError.h"
#include "platform/dao/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Status panel 1 as the checks write it.
class StatusLink : public data::MainWindowLink {
public:
    // Registers itself as the main window for its own lifetime, so nested instances must be
    // destroyed in reverse order.
    StatusLink() : previous_(data::SetMainWindow(this)) {}
    ~StatusLink() override { data::SetMainWindow(previous_); }
    void ShowStatusText(const QString& text) override { status = text; }
    // The underscore lets a test tell a panel that was never written from one that was cleared.
    QString status = QStringLiteral("_");

private:
    data::MainWindowLink* previous_;
};

// A copy of the shipped database, with the validation state cleared, the
// dialogs scripted and the status captured.
class ChkFixture : public ::testing::Test {
protected:
    ChkFixture() {
        const QString shipped = qEnvironmentVariable("HYDROVA_SHARE_DIR") + "/Hydrova.MDB";
        const QString path = dir.filePath("Hydrova.MDB");
        EXPECT_TRUE(QFile::copy(shipped, path)) << shipped.toStdString();
        // QFile::copy carries over the permissions, and a read-only source would give a copy that
        // can't be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db_ = dao::Database::Open(path);
        data::flagFieldError = false;
        data::FieldErrorControl = nullptr;
        data::FieldErrorText.clear();
    }
    dao::Database& db() { return *db_; }
    const std::shared_ptr<dao::Database>& sharedDb() const { return db_; }

    void addAdministrator(int code, const QString& name) {
        db().Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
                                    "VALUES (%1, 'Cognome', '%2')")
                         .arg(code)
                         .arg(name));
    }

    TempHome home;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    StatusLink statusBar;

private:
    // Declared last and so released first, before the temporary folder is removed.
    std::shared_ptr<dao::Database> db_;
};

// Every display switch set: the checks only record their state.
inline const data::Switches kQuiet{true, true, true};
