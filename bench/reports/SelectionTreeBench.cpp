// The apportionment window's selection tree over two readings of a general
// meter that serves 10 staircases of 500 metered units each (about 10,000
// nodes), loaded with "(tutti)" and the first reading ticked down to its 5,000
// leaves, against a plain Qt combo box and item model filled by the program's
// own tree definitions (the criteria from the readings, then the three levels,
// each node ticked as it comes) in SQLite's words, prepared once, and ticked
// the same way. The ratio is printed at the end.
#include "BenchMain.h"
#include "PlainSqlite.h"
#include "ReportBenchMain.h"
#include "platform/dao/Connection.h"
#include "platform/forms/TreeView.h"
#include "registry/state/CurrentIds.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"
#include "support/ProgramDatabase.h"

#include <QComboBox>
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
// Each reading is one node, with a node for each staircase and each meter below it: 2 * (1 + 10 *
// (1 + 500)) = 10,022.
constexpr int kNodes = kReadings * (1 + kStaircases * (1 + kUnits));

struct Condominium {
    ProgramDatabase database;
    ReportBenchMain main;

    Condominium() {
        // The address of main is handed out here, so the object must stay where it is; Shared
        // builds it in place as a static.
        data::SetFrmMain(&main);
        sqlite3* handle = database.db().connection().handle();
        // One transaction for the more than 10,000 inserts below, on the connection that database
        // itself uses; otherwise each would commit by itself.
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
            // Units are numbered through the whole building: staircase 0 has 1 to 500, staircase 9
            // has 4,501 to 5,000.
            for (int u = 1; u <= kUnits; ++u)
                database.insert(QStringLiteral("Hyd_Misuratore"), {QStringLiteral("Id Unità immobiliare")},
                                {dao::Variant(database.addUnit(staircase, s * kUnits + u).toInt())});
        }
        // The readings fall on 2024-01-28 and 2024-02-28. The month is a 0 followed by r, which
        // holds for up to nine readings.
        for (int r = 1; r <= kReadings; ++r)
            database.insert(QStringLiteral("Hyd_Lettura"),
                            {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura")},
                            {dao::Variant(meter.toInt()), dao::Variant(QStringLiteral("2024-0%1-28 00:00:00").arg(r)),
                             dao::Variant(QStringLiteral("Lettura %1").arg(r))});
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Built on the first call and kept until the program ends, so both benchmarks work on the same
// data. Each calls it before its timed loop, which keeps the building out of the measure.
Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

void CountNodes(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kNodes); }

void BM_SelectionTree(benchmark::State& state) {
    // The result is not used: the call puts the main form and the data in place before the window
    // is made.
    Shared();
    reports::frmHydRptRipartizione window(reports::frmHydRptRipartizioneState{true, false});
    window.Load();
    forms::TreeView& tree = *window.tvwRpt;
    // Every pass loads the tree anew, ticks the first reading and has Tvw_CheckChildren carry the
    // tick down.
    for (auto _ : state) {
        reports::Tvw_Load(window, true, false, true, false);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        forms::TreeView::SetChecked(*root, true);
        reports::Tvw_CheckChildren(tree, root);
    }
    // Checked once, after the last pass. The exact count also catches a load that adds to the old
    // nodes instead of replacing them. The 5,000 ticks asked for next are one reading's meters, 10
    // * 500.
    if (tree.Count() != kNodes) state.SkipWithError("the tree lacks nodes");
    if (reports::Tvw_GetCheckedCount(tree, true) < kUnits * kStaircases) state.SkipWithError("the leaves are not ticked");
    CountNodes(state);
}

// Rows of one level: key, parent key, text; every node ticked as it is added.
void AddLevel(PlainStatement& level, const QByteArray& condominium, QStandardItemModel& model,
              QHash<QString, QStandardItem*>& byKey) {
    const PlainStatement::Run rows = level.run();
    // SQLITE_STATIC makes no copy, so the caller's bytes have to outlive the run.
    sqlite3_bind_text(rows, 1, condominium.constData(), int(condominium.size()), SQLITE_STATIC);
    const auto text = [&rows](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        auto* node = new QStandardItem(text(2));
        node->setCheckable(true);
        // Set before the node joins the model, so the model has no change to announce.
        node->setCheckState(Qt::Checked);
        // A reading has a null parent key, which finds nothing in byKey and puts the node at the
        // top. The levels must therefore come parents first: a child added too early would land at
        // the top too. The model owns the nodes once they are appended; byKey only points at them.
        if (QStandardItem* parent = byKey.value(text(1))) parent->appendRow(node);
        else model.appendRow(node);
        byKey.insert(text(0), node);
    }
}

// The criteria list: "(tutti)" and the text of every reading.
void FillCriteria(PlainStatement& readings, const QByteArray& condominium, QComboBox& criteria) {
    criteria.clear();
    criteria.addItem(QStringLiteral("(tutti)"));
    const PlainStatement::Run rows = readings.run();
    sqlite3_bind_text(rows, 1, condominium.constData(), int(condominium.size()), SQLITE_STATIC);
    // Column 2 is the reading's text, so the statement passed in has to be that of the first
    // level.
    while (sqlite3_step(rows) == SQLITE_ROW)
        criteria.addItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2))));
    criteria.setCurrentIndex(0);
}

// Goes down depth first; for one reading that is 1 + 10 + 5,000 = 5,011 nodes.
void TickDown(QStandardItem& node) {
    node.setCheckState(Qt::Checked);
    for (int i = 0; i < node.rowCount(); ++i) TickDown(*node.child(i));
}

// The tree's three levels as the program's tree definitions write them (key,
// parent key, text and criterion of a reading, its staircases, their unit
// meters; the condominium compared as text), in SQLite's words.
#define READING_TEXT                                                                                              \
    "strftime('%d/%m/%Y', l.[Data]) || iif(l.[Lettura] IS NULL, '', ' - ' || l.[Lettura]) || ' - ' || "        \
    "coalesce(f.[Fornitore], f.[Ragione sociale]) || ' (n. ' || l.[Id Lettura] || ')'"
// The queries below build on the aliases set here: g for the condominium's test and the
// staircases, l for the keys and the order, f and l inside READING_TEXT.
#define SUPPLIER_READINGS                                                                                         \
    "[Ana_Fornitore] f JOIN [Hyd_Fornitore] hf ON f.[Id Fornitore] = hf.[Id Fornitore] "                        \
    "JOIN [Hyd_Misuratore generale] g ON hf.[Id Fornitore] = g.[Id Fornitore] "                                 \
    "JOIN [Hyd_Lettura] l ON g.[Id Misuratore generale] = l.[Id Misuratore generale] "
// A child finds its parent by comparing strings, so the key of one level and the parent key of the
// next have to match to the last space: staircase 3 of reading 1 is [Id Lettura] = 1 AND [Id
// Scala] = 3 in both. The EXISTS tests drop readings and staircases without meters, which leaves
// no branch without leaves. The iif calls are needed because joining a null with || makes the
// whole text null.
const char* const kLevels[] = {
    "SELECT '[Id Lettura] = ' || l.[Id Lettura], NULL, " READING_TEXT ", " READING_TEXT " FROM " SUPPLIER_READINGS
    "WHERE g.[Id Condominio] || '' = ?1 AND EXISTS (SELECT * FROM [Hyd_Misuratore generale/Scala] ms "
    "JOIN [Ana_Unità immobiliare] u ON ms.[Id Scala] = u.[Id Scala] "
    "JOIN [Hyd_Misuratore] m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare] "
    "WHERE ms.[Id Misuratore generale] = l.[Id Misuratore generale]) ORDER BY l.[Data], l.[Id Lettura]",
    "SELECT '[Id Lettura] = ' || l.[Id Lettura] || ' AND [Id Scala] = ' || s.[Id Scala], "
    "'[Id Lettura] = ' || l.[Id Lettura], 'Palazzina ' || p.[Codice palazzina] || ' - Scala ' || s.[Codice scala] || "
    "iif(s.[Scala] IS NULL, '', ' - ' || s.[Scala]), " READING_TEXT " FROM " SUPPLIER_READINGS
    "JOIN [Hyd_Misuratore generale/Scala] ms ON ms.[Id Misuratore generale] = g.[Id Misuratore generale] "
    "JOIN [Ana_Scala] s ON s.[Id Scala] = ms.[Id Scala] JOIN [Ana_Palazzina] p ON p.[Id Palazzina] = s.[Id Palazzina] "
    "WHERE g.[Id Condominio] || '' = ?1 AND EXISTS (SELECT * FROM [Ana_Unità immobiliare] u "
    "JOIN [Hyd_Misuratore] m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare] WHERE u.[Id Scala] = s.[Id Scala]) "
    "ORDER BY l.[Data], l.[Id Lettura], p.[Codice palazzina], s.[Codice scala]",
    "SELECT '[Id Lettura] = ' || l.[Id Lettura] || ' AND [Id Misuratore] = ' || m.[Id Misuratore], "
    "'[Id Lettura] = ' || l.[Id Lettura] || ' AND [Id Scala] = ' || u.[Id Scala], 'Unità ' || u.[Progressivo] || "
    "iif(u.[Interno] IS NULL, '', ' - int. ' || u.[Interno]) || iif(m.[Matricola] IS NULL, '', ' - matr. ' || "
    "m.[Matricola]), " READING_TEXT " FROM " SUPPLIER_READINGS
    "JOIN [Hyd_Misuratore generale/Scala] ms ON ms.[Id Misuratore generale] = g.[Id Misuratore generale] "
    "JOIN [Ana_Unità immobiliare] u ON u.[Id Scala] = ms.[Id Scala] "
    "JOIN [Hyd_Misuratore] m ON m.[Id Unità immobiliare] = u.[Id Unità immobiliare] "
    "WHERE g.[Id Condominio] || '' = ?1 "
    "ORDER BY l.[Data], l.[Id Lettura], u.[Progressivo], m.[Id Misuratore]"};
#undef READING_TEXT
#undef SUPPLIER_READINGS

// The criteria list from the readings, then the tree from its three levels,
// every node ticked, then the first reading ticked down to its leaves.
[[gnu::noinline]] void FillPlain(std::span<PlainStatement> levels, const QByteArray& condominium, QComboBox& criteria,
                                 QStandardItemModel& model) {
    FillCriteria(levels[0], condominium, criteria);
    // Deletes the nodes of the pass before. byKey is made afresh in each pass, so none of its
    // pointers outlives them.
    model.clear();
    QHash<QString, QStandardItem*> byKey;
    for (PlainStatement& level : levels) AddLevel(level, condominium, model, byKey);
    // The first item is the earliest reading. There has to be one, as item(0) is dereferenced; the
    // fixture has two.
    TickDown(*model.item(0));
}

void BM_PlainItemModel(benchmark::State& state) {
    const PlainDatabase db(Shared().database.path(), SQLITE_OPEN_READONLY);
    // Comes before the statements are prepared, since SQLite cannot prepare an ORDER BY over a
    // column whose collation it does not know.
    AddTextCollation(db);
    // Prepared once, as the layer keeps its statements.
    PlainStatement levels[] = {{db, kLevels[0]}, {db, kLevels[1]}, {db, kLevels[2]}};
    // Lives through the whole loop, as the bindings point into it.
    const QByteArray condominium = Shared().main.idCondominio.toUtf8();
    QComboBox criteria;
    QStandardItemModel model;
    for (auto _ : state) FillPlain(levels, condominium, criteria, model);
    if (model.rowCount() != kReadings) state.SkipWithError("the plain tree lacks readings");
    CountNodes(state);
}

BENCHMARK(BM_SelectionTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainItemModel)->Unit(benchmark::kMillisecond);

}  // namespace

// The names leave out the BM_ prefix. The counts in the title are written by hand and have to
// follow kStaircases, kUnits and kReadings.
int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv,
                         {{"Selection tree of 10,022 nodes, a root of 5,000 leaves ticked: layer / plain item model",
                           "SelectionTree", "PlainItemModel", 3.0}});
}
