// Two registry jobs on the shipped database, each against plain SQLite doing
// the same work on the same connection in the same run:
//  - the general list of suppliers opened over 5,000 suppliers (three lists
//    filled from their queries), then a Trova of a name near the end, against
//    a hand-written Qt window: plain models in tree views filled with the same
//    rows through the C API, the condominium's suppliers left out of the
//    general list, the columns fitted as the program fits them, then the first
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

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSuppliers = 5000;
constexpr int kStaircases = 500;
constexpr int kMeters = 4;
// Matches supplier 4990 of the numbered ones, which end at 4996. As 4990 is no multiple of 500, it
// is not tied to the condominium and stays in the general list.
const QString kWanted = QStringLiteral("Fornitore 04990");

// Both queries share this field list so that the key is column 0, as PlainRows::Fill expects, and
// one list's headers fit the others.
#define SUPPLIER_FIELDS                                                                                          \
    "SELECT [Ana_Fornitore].[Id Fornitore], Ana_Fornitore.[Ragione sociale], Ana_Fornitore.Indirizzo, Ana_Fornitore.CAP," \
    " Ana_Fornitore.Comune, Ana_Fornitore.Provincia, Ana_Fornitore.[Codice fiscale], Ana_Fornitore.[Partita IVA]"
const char* const kRawList = SUPPLIER_FIELDS " FROM Ana_Fornitore ORDER BY Ana_Fornitore.[Ragione sociale]";
const char* const kRawCondominiumList =
    SUPPLIER_FIELDS " FROM Ana_Fornitore INNER JOIN [Ana_Fornitore/Condominio] ON"
                    " Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore]"
                    " WHERE [Ana_Fornitore/Condominio].[Id Condominio] = ?1 ORDER BY Ana_Fornitore.[Ragione sociale]";
#undef SUPPLIER_FIELDS

// Ends the process on a failed statement, so no timing is taken over a half-built database or a
// broken transaction.
void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        sqlite3_free(error);
        std::exit(1);
    }
}

// The row id must be read right after its own insert, since the next insert on the connection
// replaces it. The fixture uses it as the foreign key of the rows that follow.
long long Insert(sqlite3* db, const QString& sql) {
    Exec(db, sql.toUtf8().constData());
    return sqlite3_last_insert_rowid(db);
}

// A copy of the shipped database as the program's, with one condominium
// holding 500 staircases and 4 general meters, and 5,000 suppliers of which
// ten are the condominium's.
struct Fixture {
    // Declared before db, so it is destroyed after the fixture has let go of its share of the
    // database.
    QTemporaryDir dir;
    std::shared_ptr<dao::Database> db;
    // Borrowed from db's connection, not opened here, so nothing in this struct closes it. The raw
    // jobs run on it, which puts them on the connection held by the program's database form.
    sqlite3* raw = nullptr;
    Fixture() {
        const QString path = dir.filePath(QStringLiteral("Hydrova.MDB"));
        QFile::copy(QStringLiteral(HYDROVA_SHIPPED_DB), path);
        // QFile::copy carries the source's permissions over, so a read-only shipped file would
        // give a copy that refuses the inserts below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = dao::Database::Open(path);
        data::DatabaseForm().Db = db;
        data::DatabaseForm().Autorizzazioni();
        raw = db->connection().handle();
        // One transaction holds the thousands of inserts; without it each would be committed on
        // its own and the setup would be far slower.
        Exec(raw, "BEGIN");
        const long long admin = Insert(raw, QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                                           "[Amministratore]) VALUES (1, 'Rossi', 'Rossi')"));
        const long long condominio = Insert(
            raw, QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio]) "
                                "VALUES (%1, 'C01', 'Condominio Uno')")
                     .arg(admin));
        // The current condominium is kept as text in this shared form. GeneralListRaw and LinkRaw
        // read it from here, so it must be set before either runs.
        registry::frmAnaCondominio().IdCondominio = QString::number(condominio);
        long long palazzina = 0;
        for (int i = 0; i < kStaircases; ++i) {
            // A new building starts every 25 staircases, the first at i = 0, so palazzina has its
            // id before a staircase uses it. 500 staircases give 20 buildings, A to T: i = 499
            // falls in 499 / 25 = 19, which is T.
            if (i % 25 == 0)
                palazzina = Insert(raw, QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], "
                                                       "[Palazzina]) VALUES (%1, '%2', 'Palazzina %2')")
                                            .arg(condominio)
                                            .arg(QChar(u'A' + i / 25)));
            // The staircase codes run from A to Y and begin again in each building: i = 27 is
            // staircase C of building B.
            Insert(raw, QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) "
                                       "VALUES (%1, '%2', 'Scala %2')")
                            .arg(palazzina)
                            .arg(QChar(u'A' + i % 25)));
        }
        // Each meter gets its own supplier. The codes from 90000 keep clear of the numbered
        // suppliers' 1 to 4996, and the name "Acque" cannot match the searched one.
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
        // The meters' suppliers count towards the 5,000, so this loop adds the other 4,996. The
        // number in the name is padded to five digits, 42 giving "Fornitore 00042", which makes
        // text order agree with number order and puts the wanted name near the end.
        for (int i = 1; i <= kSuppliers - kMeters; ++i) {
            const long long supplier = Insert(
                raw, QStringLiteral("INSERT INTO [Ana_Fornitore] ([Codice fornitore], [Ragione sociale], [Fornitore], "
                                    "[Indirizzo], [CAP], [Comune], [Provincia], [Partita IVA]) VALUES (%1, 'Fornitore %2', "
                                    "'F%1', 'Via Roma %1', '00100', 'Roma', 'RM', '12345678903')")
                         .arg(i)
                         .arg(i, 5, 10, QLatin1Char('0')));
            // Every 500th supplier is tied to the condominium, and the general list must leave
            // these out.
            if (i % 500 == 0)
                Insert(raw, QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore]) "
                                           "VALUES (%1, %2)")
                                .arg(condominio)
                                .arg(supplier));
        }
        Exec(raw, "COMMIT");
    }
};

// Built on the first call and then shared by the benchmarks. Each of them calls it before its
// timed loop, so the inserts are not measured.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Builds, searches and destroys the window on each call, so opening it is part of the measured
// time. The box and the button are looked up by object name, so renaming them in the window means
// changing the names here too. The result tells whether the search left a row selected.
[[gnu::noinline]] bool GeneralListLayer() {
    registry::suppliers::frmAnaFornitoreGenerale window;
    window.findChild<QLineEdit*>(QStringLiteral("txtTrova"))->setText(kWanted);
    window.findChild<QPushButton*>(QStringLiteral("cmdTrova0"))->click();
    return window.lvwGenerale->selectionModel()->hasSelection();
}

// A list's rows as texts, each with its supplier's key and, where the list
// has them, a check box: the plain model a hand-written window keeps.
class PlainRows : public QAbstractTableModel {
public:
    explicit PlainRows(bool checkboxes) : checkboxes_(checkboxes) {}

    // The column count comes from the headers, so they change inside a model reset. The rows stay
    // as they are, which lets an empty list show its columns.
    void SetHeaders(const QStringList& headers) {
        beginResetModel();
        headers_ = headers;
        endResetModel();
    }
    // The statement's rows, the first column the key (not shown), those whose
    // key is left out skipped; the shown fields as headers.
    void Fill(sqlite3_stmt* rows, const QSet<sqlite3_int64>& leftOut = {}) {
        // The reset makes attached views drop the indexes and sizes they hold for the old rows.
        // Both headers and rows must be replaced before it ends.
        beginResetModel();
        const int columns = sqlite3_column_count(rows);
        headers_.clear();
        // Counting starts at 1 to pass over the key: eight selected fields give seven headers, and
        // header c - 1 belongs to statement column c.
        for (int c = 1; c < columns; ++c) headers_ << QString::fromUtf8(sqlite3_column_name(rows, c));
        rows_.clear();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const sqlite3_int64 key = sqlite3_column_int64(rows, 0);
            // The key is tested before any text is read, so a left-out row costs no string
            // conversions.
            if (leftOut.contains(key)) continue;
            Row row{key, {}, Qt::Unchecked};
            row.texts.reserve(columns - 1);
            // SQLite returns a null pointer for a NULL field and fromUtf8 turns that into a null
            // QString, so the text list keeps one entry per column and later fields do not shift.
            for (int c = 1; c < columns; ++c)
                row.texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
            rows_.push_back(std::move(row));
        }
        endResetModel();
    }
    // A set, so that the general list's Fill can test each of its rows against these keys by hash
    // instead of searching a list.
    QSet<sqlite3_int64> Keys() const {
        QSet<sqlite3_int64> keys;
        for (const Row& row : rows_) keys.insert(row.key);
        return keys;
    }
    const QStringList& Headers() const { return headers_; }

    // A valid parent has no rows, which keeps the model flat: a tree view would otherwise ask for
    // children under each item.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headers_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        const Row& row = rows_[std::size_t(index.row())];
        if (role == Qt::DisplayRole) return row.texts.value(index.column());
        // The box belongs to the first shown column alone. An empty value for the others tells the
        // view to draw none there.
        if (role == Qt::CheckStateRole && checkboxes_ && index.column() == 0) return row.check;
        return {};
    }
    // Takes only a change of the check box and refuses the rest, so the texts stay as the query
    // gave them. The signal makes the views redraw the changed cell.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || !checkboxes_ || index.column() != 0) return false;
        rows_[std::size_t(index.row())].check = value.value<Qt::CheckState>();
        emit dataChanged(index, index, {role});
        return true;
    }
    // The default delegate toggles a box only when the item carries this flag, so it must follow
    // the same condition as data and setData.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (checkboxes_ && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return headers_.value(section);
    }

private:
    // texts leaves the key out, so its index equals the model's column.
    struct Row {
        sqlite3_int64 key;
        QStringList texts;
        Qt::CheckState check;
    };
    bool checkboxes_;
    QStringList headers_;
    std::vector<Row> rows_;
};

// A flat list in report view over its model, fitted to the rows in sight
// and some more (a hundred), not to the whole of a long list.
QTreeView* PlainListView(PlainRows& rows) {
    // The view has no parent yet and belongs to the caller until a layout puts it in a window. It
    // does not own the model, which must be kept by someone else.
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets the view measure one row and take its height for the rest, which matters with thousands
    // of rows.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->header()->setResizeContentsPrecision(100);
    view->setModel(&rows);
    return view;
}

void FitColumns(QTreeView& view) {
    for (int c = 0; c < view.model()->columnCount(); ++c) view.resizeColumnToContents(c);
}

// The window's lists as a hand-written Qt window has them: the general list
// and the new suppliers' with check boxes, the condominium's without, each a
// plain model in a tree view in report view, the find box with its button
// above the general list.
struct PlainGeneralList {
    // The member order matters. The models must exist before PlainListView takes references to
    // them, so they stand above the views. On destruction the models go first and the window last,
    // deleting the views that the layouts made its children.
    QDialog window;
    QLineEdit* find = new QLineEdit;
    PlainRows generalRows{true};
    PlainRows currentRows{false};
    PlainRows addedRows{true};
    QTreeView* general = PlainListView(generalRows);
    QTreeView* current = PlainListView(currentRows);
    QTreeView* added = PlainListView(addedRows);

    PlainGeneralList() {
        auto* left = new QVBoxLayout;
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("Trova:")));
        bar->addWidget(find, 1);
        // Connected to nothing: it is there so that the window has the same parts to build, and
        // GeneralListRaw runs the search itself.
        bar->addWidget(new QPushButton(QStringLiteral("&Trova")));
        left->addLayout(bar);
        left->addWidget(general, 1);
        auto* right = new QVBoxLayout;
        right->addWidget(current, 1);
        right->addWidget(added, 1);
        // Giving this layout the window as parent hands it the widgets of the nested layouts too,
        // so none of them needs deleting by hand.
        auto* layout = new QHBoxLayout(&window);
        layout->addLayout(left, 1);
        layout->addLayout(right, 1);
        window.resize(594, 354);
    }
};

// The window's work: the condominium's suppliers, the general list without
// them, the new suppliers' headers, every list fitted, then the first row
// whose text holds the name, chosen and shown.
[[gnu::noinline]] bool GeneralListRaw(PlainStatement& currentQuery, PlainStatement& generalQuery) {
    // A fresh window for each call, as in GeneralListLayer, while the prepared statements come
    // from the caller and are reused.
    PlainGeneralList window;
    {
        // The condominium's list is filled first because its keys decide what the general list
        // leaves out. The block ends this run as soon as the rows are read.
        const PlainStatement::Run rows = currentQuery.run();
        const QByteArray condominio = registry::frmAnaCondominio().IdCondominio.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the life
        // of the byte array.
        sqlite3_bind_text(rows, 1, condominio.constData(), int(condominio.size()), SQLITE_TRANSIENT);
        window.currentRows.Fill(rows);
    }
    // The temporary run lives until the end of this statement, so it covers the whole of Fill.
    window.generalRows.Fill(generalQuery.run(), window.currentRows.Keys());
    // The new suppliers' list has no rows at this point and borrows the general list's columns, so
    // it must come after that list's Fill.
    window.addedRows.SetHeaders(window.generalRows.Headers());
    for (QTreeView* list : {window.current, window.general}) FitColumns(*list);
    window.find->setText(kWanted);
    const PlainRows& rows = window.generalRows;
    // Reads through the model cell by cell and stops at the first match. Among the fixture's
    // suppliers, 4 "Acque" and 4,989 numbered names sort before the wanted one, less the 9 tied to
    // the condominium, so the hit is row 4984.
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int c = 0; c < rows.columnCount(); ++c)
            if (rows.index(row, c).data().toString().contains(window.find->text(), Qt::CaseInsensitive)) {
                const QModelIndex hit = rows.index(row, 0);
                window.general->scrollTo(hit);
                // ClearAndSelect drops any earlier choice and Rows extends it over all the
                // columns, though the index names only the first.
                window.general->selectionModel()->setCurrentIndex(
                    hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return window.general->selectionModel()->hasSelection();
            }
    return false;
}

// Empties the whole link table, whatever the condominium. Without this the staircase query would
// find nothing unserved after the first linking, and later rounds would measure no inserts.
void Unlink(sqlite3* db) { Exec(db, "DELETE FROM [Hyd_Misuratore generale/Scala]"); }

// The linking's statements, prepared once as the layer keeps its statements.
struct Linking {
    explicit Linking(sqlite3* db) : db(db) {}
    // Must stay above the statements: members are initialised in the order of declaration and each
    // statement is prepared from this handle.
    sqlite3* db;
    PlainStatement meters{db, "SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = ?"};
    // The LEFT JOIN gives a staircase without a link a NULL link id, and the last condition keeps
    // just those rows. Once linked, a staircase drops out of the result.
    PlainStatement staircases{
        db, "SELECT Ana_Scala.[Id Scala] FROM Ana_Palazzina INNER JOIN (Ana_Scala LEFT JOIN "
            "[Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) "
            "ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio] = ? "
            "AND [Hyd_Misuratore generale/Scala].[Id Scala] IS NULL"};
    // The user and the time are fixed texts, so only the two ids are bound for each insert.
    PlainStatement insert{db,
                          "INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala], "
                          "[SysUtente], [SysDataOra]) VALUES (?, ?, 'admin', '2026-12-14 10:00:00')"};
};

// The ids the statement gives for the condominium.
QList<long long> Ids(PlainStatement& query, const QByteArray& condominio) {
    QList<long long> ids;
    const PlainStatement::Run rows = query.run();
    // A length of -1 makes SQLite read up to the terminating zero, which QByteArray keeps after
    // its data.
    sqlite3_bind_text(rows, 1, condominio.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(rows) == SQLITE_ROW) ids << sqlite3_column_int64(rows, 0);
    return ids;
}

[[gnu::noinline]] void LinkRaw(Linking& linking) {
    // One transaction for all the links, so the cost of a commit is paid once and not 2,000 times.
    Exec(linking.db, "BEGIN");
    const QByteArray condominio = registry::frmAnaCondominio().IdCondominio.toUtf8();
    // Both id lists are read to the end before the first insert, because the inserts write to the
    // table the staircase query looks at.
    const QList<long long> meters = Ids(linking.meters, condominio);
    const QList<long long> staircases = Ids(linking.staircases, condominio);
    for (long long staircase : staircases)
        for (long long meter : meters) {
            // Each pair takes a run of its own from the one prepared statement, and it ends with
            // the loop turn before the next begins: 500 staircases by 4 meters make 2,000 runs.
            const PlainStatement::Run insert = linking.insert.run();
            sqlite3_bind_int64(insert, 1, meter);
            sqlite3_bind_int64(insert, 2, staircase);
            sqlite3_step(insert);
        }
    Exec(linking.db, "COMMIT");
}

void BM_GeneralList_Layer(benchmark::State& state) {
    // Called for its effect alone: the database has to be built and installed before the window
    // opens, and outside the timing.
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(GeneralListLayer());
    state.SetItemsProcessed(state.iterations() * kSuppliers);
}

void BM_GeneralList_Raw(benchmark::State& state) {
    // Both statements are prepared before the loop, so their preparation is not timed; only
    // running them is.
    PlainStatement current(Shared().raw, kRawCondominiumList);
    PlainStatement general(Shared().raw, kRawList);
    for (auto _ : state) benchmark::DoNotOptimize(GeneralListRaw(current, general));
    state.SetItemsProcessed(state.iterations() * kSuppliers);
}

void BM_LinkStaircases_Layer(benchmark::State& state) {
    sqlite3* db = Shared().raw;
    for (auto _ : state) {
        // The clearing is kept out of the time but has to happen in every round, so that each one
        // links the same 2,000 pairs.
        state.PauseTiming();
        Unlink(db);
        state.ResumeTiming();
        // Takes no arguments, so the condominium has to be set beforehand, which the fixture does
        // when Shared first builds it.
        benchmark::DoNotOptimize(water::setup::Insert_ScalaIntoMisuratoreGenerale());
    }
    // Counts links, not staircases: 500 by 4 is 2,000 items a round, the same figure as in the raw
    // job, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kStaircases * kMeters);
}

void BM_LinkStaircases_Raw(benchmark::State& state) {
    sqlite3* db = Shared().raw;
    // Made outside the loop so that its three statements are prepared once and reused in each
    // round.
    Linking linking(db);
    for (auto _ : state) {
        state.PauseTiming();
        Unlink(db);
        state.ResumeTiming();
        LinkRaw(linking);
    }
    state.SetItemsProcessed(state.iterations() * kStaircases * kMeters);
}

// main asks for the ratios by these names without the BM_ prefix, so a renamed function needs its
// text changed there as well.
BENCHMARK(BM_GeneralList_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneralList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStaircases_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStaircases_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is built, which is when Qt picks its platform plugin. It
    // replaces any value from the environment, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any widget is made, and the benchmarks build widgets, so it comes before
    // the run.
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios can be asked for only after the run. The line is printed only if the result tests
    // as true, and this pair is the one held against a goal, 3.0.
    if (const RealCpu list = RatioOf("GeneralList_Layer", "GeneralList_Raw"))
        PrintAgainstGoal("GeneralList (suppliers' general list of 5,000 rows, then a Trova): layer / raw", list.real,
                         list.cpu, 3.0);
    // This ratio is printed for information, with no goal to compare it with.
    if (const RealCpu link = RatioOf("LinkStaircases_Layer", "LinkStaircases_Raw"))
        std::printf("LinkStaircases: layer / raw = real %.2f, CPU %.2f\n", link.real, link.cpu);
    benchmark::Shutdown();
    return 0;
}
