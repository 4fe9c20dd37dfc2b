#include "platform/forms/QtDialogService.h"
#include "platform/forms/QtStatusWindow.h"
#include "platform/forms/WindowTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <gtest/gtest.h>

#include <functional>

using dialogs::Answer;
using dialogs::Buttons;
using dialogs::Icon;

TEST(QtDialogs, MessageBoxShowsLineBreaksItalianButtonsAndTheDefault) {
    const dialogs::Message box{"Riga uno\r\rRiga due\r\nfine", Buttons::AbortRetryIgnore, Icon::Critical, 1,
                             "Hydrova Errore"};
    const auto dialog = forms::QtDialogService::BuildMessageBox(box);
    EXPECT_EQ(dialog->text(), "Riga uno\n\nRiga due\nfine");
    EXPECT_EQ(dialog->windowTitle(), "Hydrova Errore");
    EXPECT_EQ(dialog->icon(), QMessageBox::Critical);
    QStringList captions;
    for (QAbstractButton* b : dialog->buttons()) captions << b->text();
    captions.sort();
    EXPECT_EQ(captions, QStringList({"Ignora", "Interrompi", "Riprova"}));
    ASSERT_NE(dialog->defaultButton(), nullptr);
    EXPECT_EQ(dialog->defaultButton()->text(), "Riprova");
    EXPECT_EQ(forms::QtDialogService::AnswerOf(*dialog, dialog->defaultButton(), box.buttons), Answer::Retry);
    EXPECT_EQ(forms::QtDialogService::AnswerOf(*dialog, nullptr, box.buttons), Answer::Abort);
}

// A box asked while no window is active (the one before it just closed)
// shows the program's icon, not the system's generic one.
TEST(QtDialogs, ABoxWithNoWindowActiveShowsTheProgramsIcon) {
    QMainWindow program;
    QPixmap logo(32, 32);
    logo.fill(Qt::blue);
    program.setWindowIcon(QIcon(logo));
    program.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const auto dialog =
        forms::QtDialogService::BuildMessageBox({"Sei sicuro?", Buttons::YesNo, Icon::Question, 0, "Hydrova"});
    EXPECT_EQ(dialog->windowIcon().pixmap(32, 32).toImage(), logo.toImage());
}

// The same while a modal window is open (the import's, whose first box has
// just closed): the box is the modal window's, so that the window manager
// does not raise the main window over it.
TEST(QtDialogs, ABoxWithNoWindowActiveBelongsToTheModalWindowOpen) {
    QMainWindow program;
    program.show();
    QWidget import;
    import.setWindowModality(Qt::ApplicationModal);
    import.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const auto dialog = forms::QtDialogService::BuildMessageBox({"Errore", Buttons::AbortRetryIgnore, Icon::Critical, 0, "Hydrova"});
    EXPECT_EQ(dialog->parentWidget(), &import);
}

TEST(QtDialogs, StatusWindowRunsTheWorkOnceWhileShownThenCloses) {
    int runs = 0;
    bool visibleDuringWork = false;
    QString stateDuringWork;
    forms::QtStatusWindow* window = nullptr;
    forms::QtStatusWindow status({"APERTURA DEI DATI IN CORSO...", 4}, [&] {
        ++runs;
        visibleDuringWork = window->isVisible();
        stateDuringWork = window->state();
    }, nullptr);
    window = &status;
    status.exec();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(visibleDuringWork);
    EXPECT_EQ(stateDuringWork, "Inizio");
    EXPECT_EQ(status.state(), "Fine");
    EXPECT_FALSE(status.isVisible());
}

TEST(QtDialogs, GradientFadesByColourCode) {
    struct Case { int code; QColor top; QColor bottom; };
    const Case cases[] = {{4, QColor(0, 0, 255), QColor(0, 0, 0)},
                          {32, QColor(0, 0, 0), QColor(0, 0, 255)},
                          {1 + 16, QColor(255, 0, 0), QColor(0, 255, 0)}};
    for (const Case& c : cases) {
        QImage image(40, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        forms::PaintGradient(painter, image.rect(), c.code);
        painter.end();
        EXPECT_EQ(image.pixelColor(20, 0), c.top) << c.code;
        const QColor bottom = image.pixelColor(20, 99);
        EXPECT_NEAR(bottom.red(), c.bottom.red(), 8) << c.code;
        EXPECT_NEAR(bottom.green(), c.bottom.green(), 8) << c.code;
        EXPECT_NEAR(bottom.blue(), c.bottom.blue(), 8) << c.code;
    }
}

// A name typed with double quotes in the save dialog is refused with a
// message, and the dialog stays open: the name typed next is the file given,
// never the name between the quotes.
TEST(QtDialogs, ASaveNameWithQuotesIsRefusedAndTheNameTypedNextIsTheFileGiven) {
    QTemporaryDir dir;
    forms::QtDialogService service;
    QStringList refusals;
    QStringList typed;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The keys go after the tick: a box they open runs its own loop, in which the timer must go on.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (refusals.size() < typed.size()) refusals << box->text();
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
            return;
        }
        auto* name = modal ? modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || typed.size() > refusals.size()) return;
        typed << (typed.isEmpty() ? QStringLiteral("Rip \"x\".rtf") : QStringLiteral("Rip x"));
        QTimer::singleShot(0, name, [name, text = typed.last()] {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, text);
            QTest::keyClick(name, Qt::Key_Return);
        });
    });
    user.start();
    const QString file = service.saveFile({"Esporta come RTF", dir.path(), "Nuovo", "File (*.rtf)", "rtf"});
    user.stop();
    EXPECT_EQ(file, dir.filePath("Rip x.rtf"));
    EXPECT_EQ(refusals, QStringList{forms::kQuotesRefused});
}

namespace {

// Runs `look` on the modal box the call shows, then cancels the box.
void LookAtTheBox(const std::function<void()>& call, const std::function<void(QDialog&)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        looked = true;
        box->reject();
    });
    call();
    EXPECT_TRUE(looked);
}

}  // namespace

// An input box shows its title whole ("Trova nella stampa"), and one asked
// with no title ("Vai a pagina...") shows the program's, as every other box.
TEST(QtDialogs, AnInputBoxShowsItsTitleWholeAndTheProgramsWhenItHasNone) {
    forms::QtDialogService service;
    LookAtTheBox([&] { service.input({"Trova", "Trova nella stampa", ""}); },
                 [](QDialog& box) {
                     EXPECT_EQ(box.windowTitle(), "Trova nella stampa");
                     EXPECT_GE(box.width(), forms::TitleBarWidth(box));
                 });
    LookAtTheBox([&] { service.input({"Vai a pagina...", "", "3"}); },
                 [](QDialog& box) {
                     EXPECT_EQ(box.windowTitle(), "Hydrova");
                     EXPECT_EQ(qobject_cast<QInputDialog*>(&box)->textValue(), "3");
                 });
}

// The page set-up shows its margins with a decimal comma, as every number of the program.
TEST(QtDialogs, ThePageSetUpShowsItsMarginsWithADecimalComma) {
    forms::QtDialogService service;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    LookAtTheBox([&] { service.pageSetup(printer, "Imposta margini"); },
                 [](QDialog& box) {
                     const QList<QDoubleSpinBox*> margins = box.findChildren<QDoubleSpinBox*>();
                     ASSERT_FALSE(margins.isEmpty());
                     for (const QDoubleSpinBox* margin : margins) {
                         EXPECT_TRUE(margin->text().contains(u',')) << margin->text().toStdString();
                         EXPECT_FALSE(margin->text().contains(u'.')) << margin->text().toStdString();
                     }
                 });
}
