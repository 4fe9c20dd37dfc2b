#include "support/ProgramFixture.h"

#include "shell/frmMain.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The menu the first Alt+letter pressed on the main window opens, by its
// title without the mnemonic's mark; none when the key opened nothing.
QString MenuOpenedBy(shell::frmMain& main, Qt::Key letter) {
    QTest::keyClick(&main, letter, Qt::AltModifier);
    QApplication::processEvents();
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QString title = open ? open->title().remove(QLatin1Char('&')) : QString();
    if (open) open->close();
    return title;
}

// The menus the program hides until a window needs them ("Anteprima",
// "Albero", "Record") share the letter A and R with menus always shown: the
// first Alt+A opens "Anagrafiche", never a menu no one can see.
TEST(MenuMnemonicTest, TheFirstAltLetterOpensAMenuShown) {
    ProgramFixture program;
    program.Load();
    program.AddCondominioWithBuilding();
    shell::frmMain& main = program.Start();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    EXPECT_EQ(MenuOpenedBy(main, Qt::Key_A), QStringLiteral("Anagrafiche"));
    EXPECT_EQ(MenuOpenedBy(main, Qt::Key_A), QStringLiteral("Acqua"));
    EXPECT_EQ(MenuOpenedBy(main, Qt::Key_A), QStringLiteral("Anagrafiche"));
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

}  // namespace
