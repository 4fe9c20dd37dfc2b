// The tree window's load of 10,000 nodes in three levels (10 roots, 100
// branches, 9,890 leaves), each level a definition row of its own, against a
// plain QTreeWidget filled from the same three queries run on raw SQLite with
// a hash of the nodes by key. The ratio is printed at the end.
#include "BenchMain.h"
#include "PlainSqlite.h"
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "tools/Tvw.h"
#include "tools/frmTreeView.h"

#include <QComboBox>
#include <QHash>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <span>
#include <string>

namespace {

constexpr int kRoots = 10;
constexpr int kBranches = 100;
constexpr int kNodes = 10000;

// Both sides run this text: the fixture stores it as each level's [RecordSource], and FillPlain
// reads its columns by position (0 key, 1 parent's key, 2 text), so their order must stay. It must
// hold no single quote, since the fixture puts it between quotes in an INSERT.
QString LevelQuery(int level) {
    return QStringLiteral("SELECT [Chiave], [Relativo], [Testo], [Criterio] FROM [Nodi] WHERE [Livello] = %1 "
                          "ORDER BY [Ordine];")
        .arg(level);
}

struct Fixture {
    // Declared first because the two paths below are built from it, and members are initialized in
    // order of declaration.
    QTemporaryDir dir;
    QString main = dir.filePath("bench.mdb");
    QString perInstallation = dir.filePath("benchU.mdb");
    Fixture() {
        auto db = dao::Connection::Open(main, true);
        db->exec(QStringLiteral("CREATE TABLE [Nodi] ([Ordine] INTEGER PRIMARY KEY, [Livello] LONG, "
                                "[Chiave] TEXT(50) COLLATE HYDTEXT, [Relativo] TEXT(50) COLLATE HYDTEXT, "
                                "[Testo] TEXT(50) COLLATE HYDTEXT, [Criterio] TEXT(50) COLLATE HYDTEXT)"));
        // One transaction around all the inserts; otherwise each of the 10,000 rows would be
        // committed by itself.
        db->exec(QStringLiteral("BEGIN"));
        for (int n = 0; n < kNodes; ++n) {
            // Rows 0 to 9 are roots, 10 to 109 branches, and the rest leaves.
            const int level = n < kRoots ? 1 : n < kRoots + kBranches ? 2 : 3;
            // The remainder spreads children evenly over the level above: branch 25 goes under
            // root 5, leaf 250 under branch 10 + 50 = 60. A root's -1 becomes NULL in the insert.
            const int parent = level == 1 ? -1 : level == 2 ? n % kRoots : kRoots + n % kBranches;
            db->exec(QStringLiteral("INSERT INTO [Nodi] VALUES (%1, %2, '[Id]=%1', %3, 'Nodo %1', NULL)")
                         .arg(n)
                         .arg(level)
                         .arg(parent < 0 ? QStringLiteral("NULL") : QStringLiteral("'[Id]=%1'").arg(parent)));
        }
        db->exec(QStringLiteral("COMMIT"));
        auto dbu = dao::Connection::Open(perInstallation, true);
        dbu->exec(QStringLiteral("CREATE TABLE [TreeView (Node)] ([Id TreeView] LONG, [Node] LONG, [Progr] LONG, "
                                 "[RecordSource] LONGTEXT COLLATE HYDTEXT, [RecordSourceConParametri] LONGTEXT COLLATE "
                                 "HYDTEXT, [LinkForm] TEXT(64) COLLATE HYDTEXT, [Last] BIT, [SetCombo] BIT)"));
        // The query put in for %2 has its own marker already filled, so the later arg calls reach
        // only %3 and %4.
        for (int level = 1; level <= 3; ++level)
            dbu->exec(QStringLiteral("INSERT INTO [TreeView (Node)] VALUES (1, %1, 1, '%2', NULL, %3, %4, 0)")
                          .arg(level)
                          .arg(LevelQuery(level))
                          .arg(level == 3 ? QStringLiteral("'frmAnaScala'") : QStringLiteral("NULL"))
                          .arg(level == 3 ? -1 : 0));
    }
};

// Built at the first call, which both benchmarks make before their timed loops, so the filling is
// not measured.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void CountNodes(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kNodes); }

void BM_LoadTree(benchmark::State& state) {
    data::frmDatabase& databases = data::DatabaseForm();
    databases.Db = dao::Database::Open(Shared().main);
    databases.DbU = dao::Database::Open(Shared().perInstallation);
    tools::frmTreeView window;
    // The same 1 as the [Id TreeView] of the fixture's definition rows.
    window.Tag = QStringLiteral("1");
    window.cmbCriteri->addItem(tools::kTutti);
    for (auto _ : state) tools::LoadTree(window, false);
    // A partial load would look fast, so a wrong count turns the result into an error.
    if (window.TreeView()->Count() != kNodes) state.SkipWithError("the tree lacks nodes");
    databases.Db.reset();
    databases.DbU.reset();
    CountNodes(state);
}

// The same three queries, each node added under its parent found by key.
[[gnu::noinline]] void FillPlain(std::span<PlainStatement> levels, QTreeWidget& tree) {
    tree.clear();
    // Borrowed pointers, since the tree owns the items. A new hash at each call keeps none of
    // those that clear() deleted.
    QHash<QString, QTreeWidgetItem*> byKey;
    // Levels must come from the top down, so that a parent is in the hash before its children look
    // for it.
    for (PlainStatement& level : levels) {
        const PlainStatement::Run rows = level.run();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto text = [&rows](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
            };
            // A key that is not found also gives nullptr, which puts the node at the top level.
            QTreeWidgetItem* parent =
                sqlite3_column_type(rows, 1) == SQLITE_NULL ? nullptr : byKey.value(text(1));
            auto* node = new QTreeWidgetItem(QStringList{text(2)});
            if (parent) parent->addChild(node);
            else tree.addTopLevelItem(node);
            byKey.insert(text(0), node);
        }
    }
    // An empty tree has no first item, hence the test.
    if (QTreeWidgetItem* first = tree.topLevelItem(0)) first->setExpanded(true);
}

void BM_PlainTreeWidget(benchmark::State& state) {
    // Declared before the statements, so it is destroyed after them.
    const PlainDatabase db(Shared().main, SQLITE_OPEN_READONLY);
    // Prepared once, as the layer keeps its statements.
    PlainStatement levels[] = {{db, LevelQuery(1).toUtf8().constData()},
                               {db, LevelQuery(2).toUtf8().constData()},
                               {db, LevelQuery(3).toUtf8().constData()}};
    QTreeWidget tree;
    for (auto _ : state) FillPlain(levels, tree);
    CountNodes(state);
}

BENCHMARK(BM_LoadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last two strings are the benchmarks' function names without BM_, the layer's first as in
    // the label; a renamed benchmark must be renamed here too.
    return RunBenchmarks(argc, argv, {{"LoadTree of 10,000 nodes: layer / plain QTreeWidget", "LoadTree", "PlainTreeWidget"}});
}
