/*
 * Checks that the real desktop service returns false for a missing file, a folder, an unknown help
 * page, a missing program and a print without a printer. A second test drives the scripted dialog
 * service through dialogs::Dialogs(), where queued answers are used up in order and each request
 * must match the kind of the next one.
 */
#include "platform/forms/QtDesktopService.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

using Kind = dialogs::ScriptedDialogService::Kind;

// What the real desktop service refuses before it reaches the desktop.
TEST(QtDesktop, MissingFilesAndPrintersAreRefusedWithoutReachingTheDesktop) {
    forms::QtDesktopService desktop;
    EXPECT_FALSE(desktop.openFile("/nonexistent/Hydrova/a.rtf"));
    EXPECT_FALSE(desktop.openFile(QDir::tempPath()));  // a folder is not a file to open
    EXPECT_FALSE(desktop.openHelp("no-such-page.html"));
    EXPECT_FALSE(desktop.startDetached("/nonexistent/Hydrova/calc", {}));
    QPushButton window("Stampa");
    window.resize(120, 40);
    EXPECT_FALSE(desktop.printWidget(window));  // the offscreen test has no printer
}

TEST(ScriptedDialogs, PageSetupIsAnsweredAndRecordedApartFromThePrinterDialog) {
    QPrinter printer;
    QStringList reported;
    // Mismatches go to this callback, so the test can inspect the text.
    dialogs::ScriptedDialogService dialogs([&](const QString& what) { reported << what; });
    dialogs.answerPageSetup(true).answerPageSetup(false).answerPrinter(true);
    EXPECT_TRUE(dialogs::Dialogs().pageSetup(printer, "Imposta margini"));
    EXPECT_FALSE(dialogs::Dialogs().pageSetup(printer, "Imposta margini"));
    EXPECT_FALSE(dialogs::Dialogs().pageSetup(printer, "Imposta margini"));  // the script wanted a printer dialog
    // Fatal, because reported[0] is read next.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("page set-up dialog")) << reported[0].toStdString();
    // The mismatched request is recorded too, hence three entries for two page set-up answers.
    ASSERT_EQ(dialogs.shown(Kind::PageSetup).size(), 3u);
    EXPECT_EQ(dialogs.shown(Kind::PageSetup)[0].title, "Imposta margini");
    EXPECT_EQ(dialogs.shown(Kind::PageSetup)[0].answer, dialogs::Answer::Ok);
    EXPECT_EQ(dialogs.shown(Kind::PageSetup)[1].answer, dialogs::Answer::Cancel);
    // The mismatch must leave the printer answer queued for this call.
    EXPECT_TRUE(dialogs::Dialogs().printer(printer, "Imposta stampante"));
}
