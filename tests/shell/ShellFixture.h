#pragma once
#include "platform/dao/Database.h"
#include "shell/frmMain.h"
#include "support/RecordingProgramEnd.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A fresh home with the shipped databases opened through the database window,
// the dialogs scripted, and the end-at-once of the program recorded instead of
// exiting.
class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // The main window loaded as at start-up (the databases open).
    shell::frmMain& LoadMain();
    dao::Database& Db();

    // Rows of the registry: returns the new ids as text.
    QString AddAdministrator(const QString& name);
    QString AddCondominio(const QString& idAmministratore, const QString& code, const QString& address,
                          const QString& name = QString());
    int Count(const QString& table, const QString& condition = QString());
    // The backup copies in the data folder's Backup folder.
    QStringList Backups() const;

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<shell::frmMain> main;
    RecordingProgramEnd endedNow;
};

// Runs the action on the first visible window of type W as soon as it shows
// (a modal window blocks the caller until it closes); fails the test when none
// shows within two seconds.
template <typename W>
void OnWindow(std::function<void(W&)> action) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<W*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                delete clock;
                action(*window);
                return;
            }
        if (clock->elapsed() > 2000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "the expected window did not show";
        }
    });
    timer->start();
}
