/*
 * Walks a test through the program's windows by simulated user input. The first entry of a route
 * goes to the menu; each later one acts on whichever window the previous step left active, and a
 * step that fails ends the walk with null.
 */
#include "support/Routes.h"

#include "shell/frmMain.h"
#include "support/UserDriver.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A step of a route that clicks a tab of the window.
const QString kTab = QStringLiteral("tab:");

}  // namespace

QWidget* Reach(shell::frmMain& main, UserDriver& user, const std::vector<const char*>& route) {
    if (!user.Menu(QString::fromUtf8(route.front()))) return nullptr;
    for (auto step = route.begin() + 1; step != route.end(); ++step) {
        const QString text = QString::fromUtf8(*step);
        QWidget& window = *main.ActiveForm();
        // The "Apri:" text is passed whole as the button's name, while "tab:" is cut off:
        // "tab:altri dati..." looks for "altri dati...".
        const bool done = text.startsWith(QStringLiteral("Apri:")) ? UserDriver::Click(UserDriver::Button(window, text))
                          : text.startsWith(kTab)                    ? UserDriver::ClickTab(window, text.mid(kTab.size()))
                                                                     : ChooseNode(window, text);
        if (!done) return nullptr;
    }
    return main.ActiveForm();
}

bool ChooseNode(QWidget& window, const QString& text) {
    auto* tree = window.findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> nodes =
        tree ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>{};
    // A window without a tree also ends here, through the empty list.
    if (nodes.isEmpty()) {
        ADD_FAILURE() << "no node \"" << text.toStdString() << "\" in the tree";
        return false;
    }
    // Scrolling comes first, because the click needs the node's rectangle inside the viewport.
    tree->scrollToItem(nodes.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(nodes.front()).center());
    QTest::keyClick(tree, Qt::Key_Space);
    QApplication::processEvents();
    return true;
}
