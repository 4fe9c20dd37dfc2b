#include "support/ArchiveFixture.h"
#include "support/GridTyping.h"
#include "support/ProgramFixture.h"

#include "import/ui/frmHydImporta.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString Notice(int taken) { return QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(taken); }
const QString kNothingTaken = QStringLiteral("Testo troppo lungo: nessun carattere inserito");

// A paste at the end of the box that has the keyboard, over nothing.
void PasteAtEnd(const QString& text) {
    QApplication::clipboard()->setText(text);
    UserDriver::Key(Qt::Key_End);
    UserDriver::Key(Qt::Key_V, Qt::ControlModifier);
}

// The seeded condominium, the program started on it.
class LongPasteBoxTest : public ::testing::Test, public ProgramFixture {
protected:
    LongPasteBoxTest() {
        SeedCondominium();
        Start();
        dialogs.clear();
    }
    // What the status line shows to the user.
    QString StatusLine() { return Main().Panel(shell::kPanelMessaggi)->text(); }
};

// The wizard's CAP takes digits up to its length: a longer paste puts in
// the first five and says so, a paste into the full box says that nothing
// went in, a paste with a letter is refused. Cancelling the wizard takes the
// notice off the status line with it: the line shows what it showed before.
TEST_F(LongPasteBoxTest, TheWizardsPostCodeFitsAPasteAndItsNoticeLeavesWithTheWizard) {
    UserDriver user(Main(), dialogs);
    const QString before = StatusLine();
    bool shown = false;
    UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        shown = true;
        UserDriver::Type(UserDriver::Field(wizard, QStringLiteral("Cognome:")), QStringLiteral("Rossi"));
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >")));
        auto* cap = qobject_cast<QLineEdit*>(UserDriver::Field(wizard, QStringLiteral("CAP:")));
        ASSERT_TRUE(cap);
        UserDriver::Type(cap, QStringLiteral("1"));
        gridtyping::PasteOver(cap, QStringLiteral("0010099"));
        EXPECT_EQ(cap->text(), QStringLiteral("00100"));
        EXPECT_EQ(Main().StatusMessage(), Notice(5));
        PasteAtEnd(QStringLiteral("12"));
        EXPECT_EQ(cap->text(), QStringLiteral("00100"));
        EXPECT_EQ(Main().StatusMessage(), kNothingTaken);
        gridtyping::PasteOver(cap, QStringLiteral("2010A"));
        EXPECT_EQ(cap->text(), QStringLiteral("00100"));
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
    ASSERT_TRUE(shown);
    EXPECT_EQ(StatusLine(), before);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// The import window's supplier box takes what fits of a longer paste and
// says so; closing the window takes the notice off the status line, which
// shows what it showed before.
TEST_F(LongPasteBoxTest, TheImportsSupplierFitsAPasteAndItsNoticeLeavesWithTheWindow) {
    archive_fixture::Hydrova5 archive;
    archive.Condomini.append({QStringLiteral("PIN07")});
    archive_fixture::Write(QDir(QDir::homePath()).filePath(QStringLiteral("HYDROVA5")), archive);
    UserDriver user(Main(), dialogs);
    const QString before = StatusLine();
    bool shown = false;
    UserDriver::WhenShown<imports::frmHydImporta>([&](imports::frmHydImporta& window) {
        shown = true;
        ASSERT_TRUE(window.txtFornitore);
        QTest::mouseClick(window.txtFornitore, Qt::LeftButton);
        gridtyping::PasteOver(window.txtFornitore, QString(60, QLatin1Char('F')));
        EXPECT_EQ(window.txtFornitore->text(), QString(50, QLatin1Char('F')));
        EXPECT_EQ(Main().StatusMessage(), Notice(50));
        UserDriver::Click(window.cmdChiudi);
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Strumenti > Importa archivi da HYDROVA5")));
    ASSERT_TRUE(shown);
    EXPECT_EQ(StatusLine(), before);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// A cut never ends inside a character: 254 letters and an emoji, which takes
// two of the building name's 255 characters, pasted into it keep the letters
// alone and the notice counts them; Salva stores the letters, no "?" after
// them.
TEST_F(LongPasteBoxTest, ACutEndsOnAWholeCharacter) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Palazzine")));
    auto* name = qobject_cast<QLineEdit*>(UserDriver::Field(user.ActiveWindow(), QStringLiteral("Descrizione:")));
    ASSERT_TRUE(name);
    const QString letters(254, QLatin1Char('Z'));
    UserDriver::Type(name, QStringLiteral("Z"));
    gridtyping::PasteOver(name, letters + QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(name->text(), letters);
    EXPECT_EQ(StatusLine(), Notice(254));
    UserDriver::Key(Qt::Key_F3);
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Ana_Palazzina] WHERE [Palazzina] = ?;"),
                                 {dao::Variant(letters)});
    EXPECT_EQ(rs->Fields(0).Value().toInt64(), 1);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
