/*
 * Builds and operates the tree windows for the tests. Node data goes into the table "Nodi" of the
 * main database, while the definition rows that say which queries make up a tree go into the
 * per-installation database, reached through dbu. open() starts a window through the registry and
 * finds it again in the slots of tools::Tvw(); shown(), entries() and errorContexts() turn the
 * result into plain lists to compare.
 */
#include "TreeFixture.h"

#include "platform/dao/Connection.h"

#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

// A default QString is null and becomes Null, while "" is stored as empty text. Passing {} for a
// key or parent in a test therefore means Null.
dao::Variant TextOrNull(const QString& text) { return text.isNull() ? dao::Variant::Null() : dao::Variant(text); }

int Depth(const QTreeWidgetItem* node) {
    int depth = 0;
    for (; node->parent(); node = node->parent()) ++depth;
    return depth;
}

}  // namespace

// Ordine numbers itself, so the rows can be read back in the order they were added.
TreeTest::TreeTest() : dbu(data::PerInstallationDatabase()) {
    tools::Tvw() = {};
    tools::RegisterWindows(registry);
    db->connection().exec("CREATE TABLE [Nodi] ([Livello] INTEGER, [Ordine] INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "[Chiave] TEXT, [Relativo] TEXT, [Testo] TEXT, [Criterio] TEXT)");
}

// Here windows is this fixture's own list, which hides the base member of the same name. The tree
// windows are destroyed first, while the registry and the main window still exist, and only then
// is the loader's state emptied.
TreeTest::~TreeTest() {
    windows.clear();
    tools::Tvw() = {};
}

void TreeTest::node(int level, const QString& key, const QString& relative, const QString& text,
                    const QString& criterion) {
    program.insert("Nodi", {"Livello", "Chiave", "Relativo", "Testo", "Criterio"},
                   {dao::Variant(level), TextOrNull(key), TextOrNull(relative), TextOrNull(text), TextOrNull(criterion)});
}

QString TreeTest::level(int number) {
    return QString("SELECT [Chiave], [Relativo], [Testo], [Criterio] FROM [Nodi] WHERE [Livello] = %1 ORDER BY [Ordine];")
        .arg(number);
}

void TreeTest::row(int tree, int node, int progr, const QString& source, const QString& link, bool last,
                   bool setCombo) {
    dbu.Execute("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource], [LinkForm], [Last], "
                "[SetCombo]) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {dao::Variant(tree), dao::Variant(node), dao::Variant(progr), dao::Variant(source), TextOrNull(link),
                 dao::Variant(last), dao::Variant(setCombo)});
}

void TreeTest::caption(int tree, const QString& text) {
    dbu.Execute("INSERT INTO [TreeView] ([Id TreeView], [Caption]) VALUES (?, ?)",
                {dao::Variant(tree), TextOrNull(text)});
}

// The window is found by comparing the slots before and after, as a closed window's slot can be
// reused and the new one need not be last. The fixture takes ownership, so a window stays alive
// after close() until the test ends. Returns null when no window was opened.
tools::frmTreeView* TreeTest::open(const QString& tree) {
    QList<tools::frmTreeView*> before;
    for (const auto& slot : tools::Tvw().Tvw_Forms) before << slot.data();
    registry.Open("frmTreeView", data::OpenKind::NewEachTime, {{"Tvw_IdTreeView", tree}});
    for (const auto& slot : tools::Tvw().Tvw_Forms)
        if (slot && !before.contains(slot.data())) {
            windows.emplace_back(slot.data());
            sized.active = slot.data();
            return slot.data();
        }
    return nullptr;
}

// Walks parents before their children and includes the children of collapsed nodes. A child of a
// root gets two blanks, as in "  Rosso".
QStringList TreeTest::shown(const forms::TreeView& tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<forms::TreeView*>(&tree)); *it; ++it)
        texts << QString(2 * Depth(*it), ' ') + (*it)->text(0);
    return texts;
}

// Starts one entry above the target and presses Down; the first entry has none above, so it is
// reached from index 1 with Up. A failed assertion leaves only this function, not the calling
// test.
void TreeTest::choose(tools::frmTreeView& window, const QString& entry) {
    QComboBox& combo = *window.cmbCriteri;
    const int target = combo.findText(entry);
    ASSERT_GE(target, 0) << entry.toStdString();
    // The program's own selection of the neighbour reloads nothing; the key moves to the entry.
    combo.setCurrentIndex(target > 0 ? target - 1 : 1);
    QTest::keyClick(&combo, target > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo.currentIndex(), target);
}

QStringList TreeTest::entries(const QComboBox& combo) {
    QStringList texts;
    for (int index = 0; index < combo.count(); ++index) texts << combo.itemText(index);
    return texts;
}

// Boxes without a module name, such as plain notices, are skipped.
QStringList TreeTest::errorContexts() const {
    static const QRegularExpression module("Nel modulo '([^']*)'");
    QStringList contexts;
    for (const auto& box : dialogs.shown())
        if (const auto match = module.match(box.text); match.hasMatch()) contexts << match.captured(1);
    return contexts;
}
