// Two registry jobs on the shipped database, each against plain SQLite doing
// the same work on the same connection in the same run:
//  - the general list of suppliers opened over 5,000 suppliers (three lists
//    filled from their queries), then a Trova of a name near the end, against
//    plain Qt list widgets filled with the same rows through the C API, the
//    condominium's suppliers taken out of the general list, then the first
//    row holding the name chosen;
//  - the linking of 500 unserved staircases to 4 general meters, against the
//    same reads and 2,000 prepared inserts in one transaction.
// The ratios are printed at the end.
#include "PlainSqlite.h"
#include "Ratios.h"
#include "data/frmDatabase.h"
#include "finditem/ctlTrovalist.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/forms/ListView.h"
#include "registry/state/CurrentIds.h"
#include "registry/suppliers/frmAnaFornitoreGenerale.h"
#include "water/setup/writers/SetupWriters.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSuppliers = 5000;
constexpr int kStaircases = 500;
constexpr int kMeters = 4;
const QString kWanted = QStringLiteral("Fornitore 04990");

#define SUPPLIER_FIELDS                                                                                          \
    "SELECT [Ana_Fornitore].[Id Fornitore], Ana_Fornitore.[Ragione sociale], Ana_Fornitore.Indirizzo, Ana_Fornitore.CAP," \
    " Ana_Fornitore.Comune, Ana_Fornitore.Provincia, Ana_Fornitore.[Codice fiscale], Ana_Fornitore.[Partita IVA]"
const char* const kRawList = SUPPLIER_FIELDS " FROM Ana_Fornitore ORDER BY Ana_Fornitore.[Ragione sociale]";
const char* const kRawCondominiumList =
    SUPPLIER_FIELDS " FROM Ana_Fornitore INNER JOIN [Ana_Fornitore/Condominio] ON"
                    " Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore]"
                    " WHERE [Ana_Fornitore/Condominio].[Id Condominio] = ?1 ORDER BY Ana_Fornitore.[Ragione sociale]";
#undef SUPPLIER_FIELDS

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        sqlite3_free(error);
        std::exit(1);
    }
}

long long Insert(sqlite3* db, const QString& sql) {
    Exec(db, sql.toUtf8().constData());
    return sqlite3_last_insert_rowid(db);
}

// A copy of the shipped database as the program's, with one condominium
// holding 500 staircases and 4 general meters, and 5,000 suppliers of which
// ten are the condominium's.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<dao::Database> db;
    sqlite3* raw = nullptr;
    Fixture() {
        const QString path = dir.filePath(QStringLiteral("Hydrova.MDB"));
        QFile::copy(QStringLiteral(HYDROVA_SHIPPED_DB), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = dao::Database::Open(path);
        data::DatabaseForm().Db = db;
        data::DatabaseForm().Autorizzazioni();
        raw = db->connection().handle();
        Exec(raw, "BEGIN");
        const long long admin = Insert(raw, QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                                           "[Amministratore]) VALUES (1, 'Rossi', 'Rossi')"));
        const long long condominio = Insert(
            raw, QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio]) "
                                "VALUES (%1, 'C01', 'Condominio Uno')")
                     .arg(admin));
        registry::frmAnaCondominio().IdCondominio = QString::number(condominio);
        long long palazzina = 0;
        for (int i = 0; i < kStaircases; ++i) {
            if (i % 25 == 0)
                palazzina = Insert(raw, QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], "
                                                       "[Palazzina]) VALUES (%1, '%2', 'Palazzina %2')")
                                            .arg(condominio)
                                            .arg(QChar(u'A' + i / 25)));
            Insert(raw, QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) "
                                       "VALUES (%1, '%2', 'Scala %2')")
                            .arg(palazzina)
                            .arg(QChar(u'A' + i % 25)));
        }
        for (int i = 0; i < kMeters; ++i) {
            const long long supplier = Insert(raw, QStringLiteral("INSERT INTO [Ana_Fornitore] ([Codice fornitore], "
                                                                  "[Ragione sociale], [Fornitore]) VALUES (%1, 'Acque %1', "
                                                                  "'Acque %1')")
                                                       .arg(90000 + i));
            Insert(raw, QStringLiteral("INSERT INTO [Hyd_Fornitore] ([Id Fornitore]) VALUES (%1)").arg(supplier));
            Insert(raw, QStringLiteral("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore]) "
                                       "VALUES (%1, %2)")
                            .arg(condominio)
                            .arg(supplier));
        }
        for (int i = 1; i <= kSuppliers - kMeters; ++i) {
            const long long supplier = Insert(
                raw, QStringLiteral("INSERT INTO [Ana_Fornitore] ([Codice fornitore], [Ragione sociale], [Fornitore], "
                                    "[Indirizzo], [CAP], [Comune], [Provincia], [Partita IVA]) VALUES (%1, 'Fornitore %2', "
                                    "'F%1', 'Via Roma %1', '00100', 'Roma', 'RM', '12345678903')")
                         .arg(i)
                         .arg(i, 5, 10, QLatin1Char('0')));
            if (i % 500 == 0)
                Insert(raw, QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore]) "
                                           "VALUES (%1, %2)")
                                .arg(condominio)
                                .arg(supplier));
        }
        Exec(raw, "COMMIT");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

[[gnu::noinline]] bool GeneralListLayer() {
    registry::suppliers::frmAnaFornitoreGenerale window;
    window.findChild<QLineEdit*>(QStringLiteral("txtTrova"))->setText(kWanted);
    window.findChild<QPushButton*>(QStringLiteral("cmdTrova0"))->click();
    return window.lvwGenerale->selectionModel()->hasSelection();
}

// The window's lists as plain Qt widgets: the general list and the new
// suppliers' with check boxes, the condominium's without, in report view, the
// find box with its buttons above the general list.
struct PlainGeneralList {
    QDialog window;
    QLineEdit* find = new QLineEdit;
    QTreeWidget* general = new QTreeWidget;
    QTreeWidget* current = new QTreeWidget;
    QTreeWidget* added = new QTreeWidget;

    PlainGeneralList() {
        auto* left = new QVBoxLayout;
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("Trova:")));
        bar->addWidget(find, 1);
        bar->addWidget(new QPushButton(QStringLiteral("&Trova")));
        left->addLayout(bar);
        left->addWidget(general, 1);
        auto* right = new QVBoxLayout;
        right->addWidget(current, 1);
        right->addWidget(added, 1);
        auto* layout = new QHBoxLayout(&window);
        layout->addLayout(left, 1);
        layout->addLayout(right, 1);
        for (QTreeWidget* list : {general, current, added}) list->setRootIsDecorated(false);
        window.resize(594, 354);
    }
};

// A list filled from its statement: the shown fields as headers (not the
// key), each row keyed by its supplier and given whole, at once; then every
// column fitted to its texts.
QHash<QString, QTreeWidgetItem*> Fill(QTreeWidget& list, PlainStatement& query, bool checkboxes,
                                     const QByteArray& condominio = {}) {
    QHash<QString, QTreeWidgetItem*> byKey;
    QList<QTreeWidgetItem*> items;
    {
        const PlainStatement::Run rows = query.run();
        if (!condominio.isEmpty()) sqlite3_bind_text(rows, 1, condominio.constData(), -1, SQLITE_TRANSIENT);
        const int columns = sqlite3_column_count(rows);
        QStringList headers;
        for (int c = 1; c < columns; ++c) headers << QString::fromUtf8(sqlite3_column_name(rows, c));
        list.setHeaderLabels(headers);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            QStringList texts;
            for (int c = 1; c < columns; ++c)
                texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
            auto* item = new QTreeWidgetItem(texts);
            if (checkboxes) item->setCheckState(0, Qt::Unchecked);
            items << item;
            byKey.insert(QStringLiteral("[Id Fornitore]=") + QString::number(sqlite3_column_int64(rows, 0)), item);
        }
    }
    list.addTopLevelItems(items);
    for (int c = 0; c < list.columnCount(); ++c) list.resizeColumnToContents(c);
    return byKey;
}

// The window's work: the condominium's suppliers, the general list without
// them, the new suppliers' headers, then the first row whose text holds the
// name, chosen and shown.
[[gnu::noinline]] bool GeneralListRaw(PlainStatement& currentQuery, PlainStatement& generalQuery) {
    PlainGeneralList window;
    const QHash<QString, QTreeWidgetItem*> current =
        Fill(*window.current, currentQuery, false, registry::frmAnaCondominio().IdCondominio.toUtf8());
    const QHash<QString, QTreeWidgetItem*> general = Fill(*window.general, generalQuery, true);
    for (auto tie = current.cbegin(); tie != current.cend(); ++tie) delete general.value(tie.key());
    QStringList headers;
    for (int c = 0; c < window.general->columnCount(); ++c) headers << window.general->headerItem()->text(c);
    window.added->setHeaderLabels(headers);
    window.find->setText(kWanted);
    for (int row = 0; row < window.general->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = window.general->topLevelItem(row);
        for (int c = 0; c < window.general->columnCount(); ++c)
            if (item->text(c).contains(window.find->text(), Qt::CaseInsensitive)) {
                window.general->setCurrentItem(item);
                window.general->scrollToItem(item);
                return window.general->selectionModel()->hasSelection();
            }
    }
    return false;
}

void Unlink(sqlite3* db) { Exec(db, "DELETE FROM [Hyd_Misuratore generale/Scala]"); }

// The linking's statements, prepared once as the layer keeps its statements.
struct Linking {
    explicit Linking(sqlite3* db) : db(db) {}
    sqlite3* db;
    PlainStatement meters{db, "SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = ?"};
    PlainStatement staircases{
        db, "SELECT Ana_Scala.[Id Scala] FROM Ana_Palazzina INNER JOIN (Ana_Scala LEFT JOIN "
            "[Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) "
            "ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio] = ? "
            "AND [Hyd_Misuratore generale/Scala].[Id Scala] IS NULL"};
    PlainStatement insert{db,
                          "INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala], "
                          "[SysUtente], [SysDataOra]) VALUES (?, ?, 'admin', '2026-12-14 10:00:00')"};
};

// The ids the statement gives for the condominium.
QList<long long> Ids(PlainStatement& query, const QByteArray& condominio) {
    QList<long long> ids;
    const PlainStatement::Run rows = query.run();
    sqlite3_bind_text(rows, 1, condominio.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(rows) == SQLITE_ROW) ids << sqlite3_column_int64(rows, 0);
    return ids;
}

[[gnu::noinline]] void LinkRaw(Linking& linking) {
    Exec(linking.db, "BEGIN");
    const QByteArray condominio = registry::frmAnaCondominio().IdCondominio.toUtf8();
    const QList<long long> meters = Ids(linking.meters, condominio);
    const QList<long long> staircases = Ids(linking.staircases, condominio);
    for (long long staircase : staircases)
        for (long long meter : meters) {
            const PlainStatement::Run insert = linking.insert.run();
            sqlite3_bind_int64(insert, 1, meter);
            sqlite3_bind_int64(insert, 2, staircase);
            sqlite3_step(insert);
        }
    Exec(linking.db, "COMMIT");
}

void BM_GeneralList_Layer(benchmark::State& state) {
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(GeneralListLayer());
    state.SetItemsProcessed(state.iterations() * kSuppliers);
}

void BM_GeneralList_Raw(benchmark::State& state) {
    PlainStatement current(Shared().raw, kRawCondominiumList);
    PlainStatement general(Shared().raw, kRawList);
    for (auto _ : state) benchmark::DoNotOptimize(GeneralListRaw(current, general));
    state.SetItemsProcessed(state.iterations() * kSuppliers);
}

void BM_LinkStaircases_Layer(benchmark::State& state) {
    sqlite3* db = Shared().raw;
    for (auto _ : state) {
        state.PauseTiming();
        Unlink(db);
        state.ResumeTiming();
        benchmark::DoNotOptimize(water::setup::Insert_ScalaIntoMisuratoreGenerale());
    }
    state.SetItemsProcessed(state.iterations() * kStaircases * kMeters);
}

void BM_LinkStaircases_Raw(benchmark::State& state) {
    sqlite3* db = Shared().raw;
    Linking linking(db);
    for (auto _ : state) {
        state.PauseTiming();
        Unlink(db);
        state.ResumeTiming();
        LinkRaw(linking);
    }
    state.SetItemsProcessed(state.iterations() * kStaircases * kMeters);
}

BENCHMARK(BM_GeneralList_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneralList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStaircases_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStaircases_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu list = RatioOf("GeneralList_Layer", "GeneralList_Raw"))
        PrintAgainstGoal("GeneralList (suppliers' general list of 5,000 rows, then a Trova): layer / raw", list.real,
                         list.cpu, 3.0);
    if (const RealCpu link = RatioOf("LinkStaircases_Layer", "LinkStaircases_Raw"))
        std::printf("LinkStaircases: layer / raw = real %.2f, CPU %.2f\n", link.real, link.cpu);
    benchmark::Shutdown();
    return 0;
}
