#include "support/ProgramFixture.h"
#include "support/WizardInput.h"

#include "data/ui/HandOver.h"
#include "platform/Installable.h"
#include "platform/forms/HelpWindow.h"
#include "platform/forms/QtDesktopService.h"
#include "shell/frmMain.h"
#include "water/readings/WizardCreate.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>

namespace {

// Every action the user starts answers, also where the desktop has no
// program for what the program hands over.
class AnswersTest : public LoadedProgramTest {
protected:
    static forms::HelpWindow* ShownHelp() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<forms::HelpWindow*>(widget); help && help->isVisible()) return help;
        return nullptr;
    }
    // Clicks the link of the page that reads the text, as the pointer would.
    static void ClickLink(QTextBrowser& browser, const QString& text) {
        QTextCursor found = browser.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        found.setPosition(found.selectionStart() + 2);
        browser.setTextCursor(found);
        browser.ensureCursorVisible();
        const QPoint at = browser.cursorRect().center();
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
};

// No browser is needed: the help shows in a window of the program, whose
// links, back and find work.
TEST_F(AnswersTest, HelpShowsInTheProgramsOwnWindow) {
    forms::QtDesktopService program;
    const platform::Installation<desktop::DesktopService> installed{desktop::SetDesktop, &program};
    Click({"?", "Sommario"});
    forms::HelpWindow* help = ShownHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(QFileInfo(help->browser->source().toLocalFile()).fileName(), "sommario.html");
    EXPECT_TRUE(help->windowTitle().startsWith("Sommario")) << help->windowTitle().toStdString();
    EXPECT_FALSE(help->cmdIndietro->isEnabled());
    // The pages' own style: the title in the help's blue.
    QTextBlock title = help->browser->document()->firstBlock();
    while (title.isValid() && title.blockFormat().headingLevel() != 1) title = title.next();
    ASSERT_TRUE(title.isValid());
    EXPECT_EQ(title.charFormat().foreground().color(), QColor("#1c4f8c"));
    // Beside the program, below the main window's menu bar, not over it.
    const QRect bar(Main().menuBar()->mapToGlobal(QPoint(0, 0)), Main().menuBar()->size());
    EXPECT_FALSE(help->frameGeometry().intersects(bar));

    ClickLink(*help->browser, "Tabelle millesimali");
    EXPECT_EQ(QFileInfo(help->browser->source().toLocalFile()).fileName(), "tabelle-millesimali.html");
    ASSERT_TRUE(help->cmdIndietro->isEnabled());
    QTest::keyClicks(help->txtTrova, "prima tabella");
    QTest::keyClick(help->txtTrova, Qt::Key_Return);
    EXPECT_EQ(help->browser->textCursor().selectedText(), "prima tabella");
    help->txtTrova->clear();
    QTest::keyClicks(help->txtTrova, "nessun testo simile");
    QTest::keyClick(help->txtTrova, Qt::Key_Return);
    EXPECT_EQ(help->lblTrova->text(), "Testo non trovato");

    QTest::mouseClick(help->cmdIndietro, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(help->browser->source().toLocalFile()).fileName(), "sommario.html");

    // The other help items show their pages in the same window.
    Click({"?", "Uso della guida"});
    EXPECT_EQ(ShownHelp(), help);
    EXPECT_EQ(QFileInfo(help->browser->source().toLocalFile()).fileName(), "uso-della-guida.html");
    help->close();
    EXPECT_TRUE(dialogs.shown().empty());
}

// Where no program opens the sheet, the user is told where it was saved.
TEST_F(AnswersTest, InviaAExcelNamesTheFileNoProgramOpens) {
    water::CreatedIds ids;
    ASSERT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}, {"B", "A", 1, true}}), ids));
    MakeCurrent(ids.IdCondominio);
    Click({"Anagrafiche", "Palazzine"});
    desktop.succeeds = false;
    dialogs.answer(dialogs::Answer::Ok);
    Click({"Record", "Invia a Excel"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString message = dialogs.messages()[0];
    ASSERT_TRUE(message.startsWith(data::kNoProgramForFile)) << message.toStdString();
    const QString file = message.mid(data::kNoProgramForFile.size());
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(file.endsWith(".xlsx"));
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].target, file);
}

}  // namespace
