/*
 * Opens the program's save dialog in earnest and collects the captions of its visible buttons from
 * a timer callback, then cancels it. The dialog and desktop services are shared by the whole
 * process, so the test takes out the current ones, lets the program install its own, and puts the
 * earlier ones back at the end.
 */
#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/Install.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString WithoutAccessKey(QString text) { return text.remove(QLatin1Char('&')); }

// The save dialog the program shows for its exports, opened as the program
// opens it once its platform is installed at start: Qt's own buttons read
// Italian.
TEST(QtTranslations, TheSaveDialogOfTheProgramReadsItalian) {
    dialogs::DialogService* before = dialogs::SetDialogs(nullptr);
    desktop::DesktopService* desktopBefore = desktop::SetDesktop(nullptr);
    forms::Install();
    QStringList captions;
    // The saveFile call further down blocks in the dialog's own event loop. The zero timer has to
    // be queued before it, and fires once that loop runs.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty()) captions << WithoutAccessKey(button->text());
        // Rejecting the dialog is what lets saveFile return, here with an empty path.
        dialog->reject();
    });
    const QString chosen = dialogs::Dialogs().saveFile({QStringLiteral("Esporta come RTF"), QDir::tempPath(),
                                                         QStringLiteral("ripartizione.rtf"),
                                                         QStringLiteral("Documento RTF (*.rtf)"), QStringLiteral("rtf")});
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(captions.contains(QStringLiteral("Salva"))) << captions.join(", ").toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Annulla"))) << captions.join(", ").toStdString();
    dialogs::SetDialogs(before);
    desktop::SetDesktop(desktopBefore);
}

}  // namespace
