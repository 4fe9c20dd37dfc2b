#pragma once
#include "ToolsFixture.h"

#include "data/DefaultDatabase.h"
#include "data/ui/WindowRegistry.h"
#include "platform/forms/TreeView.h"
#include "tools/Install.h"
#include "tools/Tvw.h"
#include "tools/frmTreeView.h"

#include <QComboBox>

// A main window with a client area to place the tree windows in.
class SizedMain : public FakeMain {
public:
    QSize ClientAreaSize() const override { return {1000, 600}; }
};

// The list tools' fixture with the tree and reorder windows registered in a
// registry of the test's own, the loader's state cleared, and a table "Nodi"
// in the main database for tree definitions to query.
class TreeTest : public ToolsTest {
protected:
    TreeTest();
    ~TreeTest() override;

    // A row of "Nodi"; a null text is stored as Null.
    void node(int level, const QString& key, const QString& relative, const QString& text,
              const QString& criterion = QString());
    // The query of one level of "Nodi", in the order the rows were added.
    static QString level(int number);
    // A definition row of a tree.
    void row(int tree, int node, int progr, const QString& source, const QString& link = QString(), bool last = false,
             bool setCombo = false);
    void caption(int tree, const QString& text);

    // Opens a tree window as the menu does, makes it the active child and returns it.
    tools::frmTreeView* open(const QString& tree);
    // The nodes in the order shown, each as "text" indented by two blanks a level.
    static QStringList shown(const forms::TreeView& tree);
    // Chooses the combo entry as the user does (an arrow key from its neighbour); the
    // reload runs before it returns.
    static void choose(tools::frmTreeView& window, const QString& entry);
    static QStringList entries(const QComboBox& combo);
    // The context of every error box shown, in order.
    QStringList errorContexts() const;

    SizedMain sized;
    data::WindowRegistry registry;
    platform::Installation<data::WindowRegistry> installedRegistry{data::SetWindows, &registry};
    dao::Database& dbu;
    std::vector<std::unique_ptr<QWidget>> windows;
};
