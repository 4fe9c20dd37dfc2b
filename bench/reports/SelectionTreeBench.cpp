// The apportionment window's selection tree over two readings of a general
// meter that serves 10 staircases of 500 metered units each (about 10,000
// nodes), loaded with "(tutti)" and the first reading ticked down to its 5,000
// leaves, against a plain Qt item model filled with the same three levels by
// raw SQLite queries and ticked the same way. The ratio is printed at the end.
#include "BenchMain.h"
#include "PlainSqlite.h"
#include "ReportBenchMain.h"
#include "platform/dao/Connection.h"
#include "platform/forms/TreeView.h"
#include "registry/state/CurrentIds.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"
#include "support/ProgramDatabase.h"

#include <QHash>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <span>

namespace {

constexpr int kStaircases = 10;
constexpr int kUnits = 500;  // per staircase, one meter each
constexpr int kReadings = 2;
constexpr int kNodes = kReadings * (1 + kStaircases * (1 + kUnits));

struct Condominium {
    ProgramDatabase database;
    ReportBenchMain main;

    Condominium() {
        data::SetFrmMain(&main);
        sqlite3* handle = database.db().connection().handle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        main.idCondominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
        registry::frmAnaCondominio().IdCondominio = main.idCondominio;
        const QString meter = database.addGeneralMeter(main.idCondominio);
        const QString building = database.addPalazzina(main.idCondominio, QStringLiteral("A"));
        for (int s = 0; s < kStaircases; ++s) {
            const QString staircase = database.addScala(building, QString(QChar('A' + s)));
            database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                            {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                            {dao::Variant(meter.toInt()), dao::Variant(staircase.toInt())});
            for (int u = 1; u <= kUnits; ++u)
                database.insert(QStringLiteral("Hyd_Misuratore"), {QStringLiteral("Id Unità immobiliare")},
                                {dao::Variant(database.addUnit(staircase, s * kUnits + u).toInt())});
        }
        for (int r = 1; r <= kReadings; ++r)
            database.insert(QStringLiteral("Hyd_Lettura"),
                            {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura")},
                            {dao::Variant(meter.toInt()), dao::Variant(QStringLiteral("2024-0%1-28 00:00:00").arg(r)),
                             dao::Variant(QStringLiteral("Lettura %1").arg(r))});
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
};

Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

void CountNodes(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kNodes); }

void BM_SelectionTree(benchmark::State& state) {
    Shared();
    reports::frmHydRptRipartizione window(reports::frmHydRptRipartizioneState{true, false});
    window.Load();
    forms::TreeView& tree = *window.tvwRpt;
    for (auto _ : state) {
        reports::Tvw_Load(window, true, false, true, false);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        forms::TreeView::SetChecked(*root, true);
        reports::Tvw_CheckChildren(tree, root);
    }
    if (tree.Count() != kNodes) state.SkipWithError("the tree lacks nodes");
    if (reports::Tvw_GetCheckedCount(tree, true) < kUnits * kStaircases) state.SkipWithError("the leaves are not ticked");
    CountNodes(state);
}

// Rows of one level: key, parent key, text.
void AddLevel(PlainStatement& level, QStandardItemModel& model, QHash<QString, QStandardItem*>& byKey) {
    const PlainStatement::Run rows = level.run();
    const auto text = [&rows](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        auto* node = new QStandardItem(text(2));
        node->setCheckable(true);
        if (QStandardItem* parent = byKey.value(text(1))) parent->appendRow(node);
        else model.appendRow(node);
        byKey.insert(text(0), node);
    }
}

void TickDown(QStandardItem& node) {
    node.setCheckState(Qt::Checked);
    for (int i = 0; i < node.rowCount(); ++i) TickDown(*node.child(i));
}

// The rows of the three levels: readings, their staircases, their meters.
const char* const kLevels[] = {
    "SELECT 'L' || [Id Lettura], '', [Lettura] FROM [Hyd_Lettura] ORDER BY [Data] DESC",
    "SELECT 'L' || l.[Id Lettura] || 'S' || s.[Id Scala], 'L' || l.[Id Lettura], s.[Scala] FROM [Hyd_Lettura] l "
    "JOIN [Hyd_Misuratore generale/Scala] ms ON ms.[Id Misuratore generale] = l.[Id Misuratore generale] "
    "JOIN [Ana_Scala] s ON s.[Id Scala] = ms.[Id Scala] ORDER BY l.[Id Lettura], s.[Codice scala]",
    "SELECT 'L' || l.[Id Lettura] || 'M' || m.[Id Misuratore], 'L' || l.[Id Lettura] || 'S' || u.[Id Scala], "
    "u.[Interno] FROM [Hyd_Lettura] l "
    "JOIN [Hyd_Misuratore generale/Scala] ms ON ms.[Id Misuratore generale] = l.[Id Misuratore generale] "
    "JOIN [Ana_Unità immobiliare] u ON u.[Id Scala] = ms.[Id Scala] "
    "JOIN [Hyd_Misuratore] m ON m.[Id Unità immobiliare] = u.[Id Unità immobiliare] "
    "ORDER BY l.[Id Lettura], u.[Id Scala], u.[Progressivo]"};

[[gnu::noinline]] void FillPlain(std::span<PlainStatement> levels, QStandardItemModel& model) {
    model.clear();
    QHash<QString, QStandardItem*> byKey;
    for (PlainStatement& level : levels) AddLevel(level, model, byKey);
    TickDown(*model.item(0));
}

void BM_PlainItemModel(benchmark::State& state) {
    const PlainDatabase db(Shared().database.path(), SQLITE_OPEN_READONLY);
    AddTextCollation(db);
    // Prepared once, as the layer keeps its statements.
    PlainStatement levels[] = {{db, kLevels[0]}, {db, kLevels[1]}, {db, kLevels[2]}};
    QStandardItemModel model;
    for (auto _ : state) FillPlain(levels, model);
    CountNodes(state);
}

BENCHMARK(BM_SelectionTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainItemModel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv,
                         {{"Selection tree of 10,022 nodes, a root of 5,000 leaves ticked: layer / plain item model",
                           "SelectionTree", "PlainItemModel", 3.0}});
}
