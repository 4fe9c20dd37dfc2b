// The summary of 12 chosen readings of a general meter that serves 10
// staircases of 50 units, one owner each, with Hyd_Ripartizione holding 20
// years of monthly amounts for every unit: the data part (the summary read
// into its records) and the whole (the window's Anteprima written to PDF),
// against plain SQLite reading the same cells as the layer reads them (the
// staircases, the readings, their amounts at once, each staircase's units,
// each unit's owner once), alone and laid out by Qt's own rich-text engine
// (QTextDocument + QPrinter). The ratios are printed at
// the end. Run with HYDROVA_SHARE_DIR naming the folder of the shipped
// databases (build/bin).
#include "BenchMain.h"
#include "PlainSqlite.h"
#include "ReportBenchMain.h"
#include "RichTextReference.h"
#include "platform/dao/Connection.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "registry/state/CurrentIds.h"
#include "reports/sheets/core/RiepilogoDati.h"
#include "reports/sheets/frmHydRptRiepilogo.h"
#include "support/ProgramDatabase.h"

#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace reports::sheets;

constexpr int kStaircases = 10;
constexpr int kUnits = 50;  // per staircase
// Twenty years of twelve months. With a row for each of the 500 units this makes 120,000 amounts,
// of which a summary needs 12 x 500 = 6,000.
constexpr int kReadings = 240;
constexpr int kChosen = 12;  // the last year's

// Holds the filled database with the ids the benchmarks ask for. The constructor hands out the
// address of main, so the object must not move.
struct Condominium {
    ProgramDatabase database;
    ReportBenchMain main;
    QTemporaryDir out;
    QString meter;
    QStringList chosen;  // reading ids

    Condominium() {
        data::SetFrmMain(&main);
        dao::Connection& c = database.db().connection();
        // The whole fill is one transaction, so the inserts do not pay for a commit each.
        c.exec(QStringLiteral("BEGIN"));
        const QString admin = database.addAdministrator(1, QStringLiteral("Studio Bianchi"));
        registry::frmAnaAmministratore().IdAmministratore = admin;
        main.idCondominio = database.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Aurora"));
        registry::frmAnaCondominio().IdCondominio = main.idCondominio;
        meter = database.addGeneralMeter(main.idCondominio);
        const QString building = database.addPalazzina(main.idCondominio, QStringLiteral("A"));
        for (int s = 0; s < kStaircases; ++s) {
            const QString staircase = database.addScala(building, QString(QChar('A' + s)));
            c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) "
                                  "VALUES (%1, %2)")
                       .arg(meter, staircase));
            for (int u = 1; u <= kUnits; ++u) {
                // Runs on from staircase to staircase, 1 to 500, so that no two owners share a
                // name.
                const int code = s * kUnits + u;
                const QString unit = database.addUnit(staircase, code);
                const QString person =
                    database.addPerson(main.idCondominio, code, QStringLiteral("Proprietario %1").arg(code));
                database.addTie(unit, person, true, false, dao::Variant(100));
            }
        }
        // The dates go up with r, from 2005-01-15 to 2024-12-15 for r = 239, so insertion order is
        // also date order.
        for (int r = 0; r < kReadings; ++r) {
            const QString reading = database.insert(
                QStringLiteral("Hyd_Lettura"), {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data")},
                {dao::Variant(meter.toInt()),
                 dao::Variant(QDate(2005, 1, 15).addMonths(r).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))});
            // One statement writes the amounts of a reading for all the units in the table, so it
            // has to come after the loop that adds them. An amount is the unit's id times 1.25,
            // the same in each reading: id 4 gives 5.00 a month and 60.00 over the twelve chosen.
            c.exec(QStringLiteral("INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], [Importo]) "
                                  "SELECT %1, [Id Unità immobiliare], [Id Unità immobiliare] * 1.25 "
                                  "FROM [Ana_Unità immobiliare]")
                       .arg(reading));
            // Keeps r from 228 to 239, the readings of January to December 2024.
            if (r >= kReadings - kChosen) chosen << reading;
        }
        // RawRows opens a second connection to the same file, which cannot see the rows before
        // this commit.
        c.exec(QStringLiteral("COMMIT"));
    }
    // Writes the ids as the keys by which the summary and the window's tree name a reading. The
    // text is compared as a whole, so the brackets and the spaces around the equals sign must
    // match exactly.
    QStringList chosenKeys() const {
        QStringList keys;
        for (const QString& id : chosen) keys << QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + id;
        return keys;
    }
};

// Filled on the first call, which the benchmarks make before their timed loops, and then used by
// the ones that follow.
Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

// ----- ours

void BM_Data_Ours(benchmark::State& state) {
    Condominium& shared = Shared();
    const QStringList keys = shared.chosenKeys();
    // The summary asks about keys while it reads. A set answers without walking the list, so the
    // lookup adds little to the time measured.
    const QSet<QString> ticked(keys.begin(), keys.end());
    // The callback holds ticked by reference, so both must live through the loop. It gives a
    // definite yes or no for any key: one that is not a chosen reading is answered false, not left
    // without a value.
    const Contesto contesto{Raggruppamento::ASelezione, shared.main.idCondominio,
                            [&](const QString& key) -> std::optional<bool> { return ticked.contains(key); }};
    size_t units = 0;
    for (auto _ : state) {
        // Started again in each iteration, so that the check after the loop sees the units of one
        // summary, 500, and not the sum over the iterations.
        units = 0;
        Riepilogo_ASelezione(contesto,
                             QStringLiteral("[Hyd_Misuratore generale].[Id Misuratore generale] = ") + shared.meter,
                             [&](const RiepMisuratore& r) {
                                 // Counting the units of each staircase also makes use of the
                                 // records, with next to no work added to the timing.
                                 for (const RiepScala& scala : r.Scale) units += scala.UnitaImmobiliari.size();
                             });
    }
    if (units != size_t(kStaircases * kUnits)) state.SkipWithError("units are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

void BM_Whole_Ours(benchmark::State& state) {
    Condominium& shared = Shared();
    frmHydRptRiepilogo window(frmHydRptRiepilogoState{false, true});
    // The tree must be filled before the walk below can tick its readings.
    window.Load();
    const QStringList keys = shared.chosenKeys();
    // Sets each node one way or the other, so ticks left by Load do not stay: nodes whose key is
    // not a chosen reading are unticked. The iterator yields a null item at the end, which stops
    // the loop.
    for (QTreeWidgetItemIterator it(window.tvwRpt); *it; ++it)
        forms::TreeView::SetChecked(**it, keys.contains(forms::TreeView::Key(**it)));
    const QString pdf = shared.out.filePath(QStringLiteral("ours.pdf"));
    printer::Document& doc = window.vspRpt()->document();
    for (auto _ : state) {
        window.Anteprima();
        doc.SavePdf(pdf);
    }
    // A staircase starts on its own page, so fewer than 10 pages means that part of the summary is
    // lacking.
    if (doc.PageCount() < kStaircases) state.SkipWithError("pages are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

// ----- the reference

struct Row {
    // The amounts are one per chosen reading in date order, with 0 where a unit has none, so that
    // position k means the same reading in each row.
    QString staircase, interno, owner;
    std::vector<double> amounts;
};

// The summary's reads, as the layer makes them: the meter's staircases in
// their order, the chosen readings in date order, their amounts of every unit
// at once, then each staircase's units in their order, each unit's owner (the
// first current owner, largest share first) looked up once.
const char* const kStaircasesSql =
    "SELECT s.[Id Scala], p.[Codice palazzina] || s.[Codice scala] FROM [Hyd_Misuratore generale/Scala] ms"
    " JOIN Ana_Scala s ON s.[Id Scala] = ms.[Id Scala] JOIN Ana_Palazzina p ON p.[Id Palazzina] = s.[Id Palazzina]"
    " WHERE ms.[Id Misuratore generale] = ?1 ORDER BY p.[Codice palazzina], s.[Codice scala]";
// Run once per staircase with its id bound to ?1, where one join could have read them together, to
// make the same number of reads as the layer.
const char* const kUnitsSql =
    "SELECT [Id Unità immobiliare], Interno FROM [Ana_Unità immobiliare] WHERE [Id Scala] = ?1"
    " ORDER BY Progressivo, [Id Unità immobiliare]";
const char* const kOwnerSql =
    "SELECT a.Nominativo FROM Ana_Proprietario o JOIN Ana_Anagrafica a ON a.[Id Anagrafica] = o.[Id Anagrafica]"
    " WHERE o.[Id Unità immobiliare] = ?1 AND o.Proprietario ORDER BY o.[Percentuale di possesso] DESC LIMIT 1";
// The ids are written into the text because a bound parameter stands for one value, not for a
// list. SQLite takes the statement as UTF-8, hence the byte array.
QByteArray ReadingsSql(const QStringList& chosen) {
    return QStringLiteral("SELECT [Id Lettura] FROM Hyd_Lettura WHERE [Id Lettura] IN (%1) ORDER BY Data, [Id Lettura]")
        .arg(chosen.join(QLatin1Char(',')))
        .toUtf8();
}
// The rows come in no set order; Read places each amount by its reading id.
QByteArray AmountsSql(const QStringList& chosen) {
    return QStringLiteral("SELECT [Id Lettura], [Id Unità immobiliare], Importo FROM Hyd_Ripartizione"
                          " WHERE [Id Lettura] IN (%1)")
        .arg(chosen.join(QLatin1Char(',')))
        .toUtf8();
}

// Makes a copy, as SQLite may drop its buffer at the next step or reset. NULL becomes a null
// string.
QString TextAt(sqlite3_stmt* row, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
}

// The rows on a connection opened and statements prepared once, as the layer
// keeps its connection and its statements.
class RawRows {
public:
    RawRows()
        : db_(Shared().database.path()),
          readingsSql_(ReadingsSql(Shared().chosen)),
          amountsSql_(AmountsSql(Shared().chosen)),
          staircases_(db_, kStaircasesSql),
          readings_(db_, readingsSql_.constData()),
          amounts_(db_, amountsSql_.constData()),
          units_(db_, kUnitsSql),
          owner_(db_, kOwnerSql) {}
    std::vector<Row> Read();

private:
    QString ownerOf(sqlite3_int64 unit);

    // The codes sort as the program's text collation sorts them.
    struct Collated : PlainDatabase {
        // The collation must be registered before staircases_ is prepared: that query sorts the
        // codes without a COLLATE clause and so uses the collation of the columns. This body runs
        // while db_ is being built, ahead of the members after it.
        explicit Collated(const QString& path) : PlainDatabase(path, SQLITE_OPEN_READONLY) { AddTextCollation(*this); }
    };
    // Members are built in this order whatever the constructor's list says, and the order is
    // needed: the connection first, then the SQL texts, then the statements prepared from both.
    // Destruction goes the other way, so the statements go before the connection.
    Collated db_;
    QByteArray readingsSql_;
    QByteArray amountsSql_;
    PlainStatement staircases_;
    PlainStatement readings_;
    PlainStatement amounts_;
    PlainStatement units_;
    PlainStatement owner_;
};

// Runs while the units query of Read is still between two rows, which works because it has a
// statement of its own. A unit without an owner gives an empty name and keeps its row.
QString RawRows::ownerOf(sqlite3_int64 unit) {
    const PlainStatement::Run owner = owner_.run();
    sqlite3_bind_int64(owner, 1, unit);
    if (sqlite3_step(owner) != SQLITE_ROW) return {};
    return TextAt(owner, 0);
}

std::vector<Row> RawRows::Read() {
    // The staircases are collected first and their statement is let go at the end of the block,
    // before the later queries run.
    std::vector<std::pair<sqlite3_int64, QString>> staircases;
    {
        const PlainStatement::Run rows = staircases_.run();
        sqlite3_bind_int64(rows, 1, Shared().meter.toLongLong());
        while (sqlite3_step(rows) == SQLITE_ROW) staircases.emplace_back(sqlite3_column_int64(rows, 0), TextAt(rows, 1));
    }
    // Maps a reading id to its column. The size before the insert is the next free index, so in
    // date order the readings get 0, 1 and so on up to 11.
    QHash<sqlite3_int64, int> column;
    {
        const PlainStatement::Run rows = readings_.run();
        while (sqlite3_step(rows) == SQLITE_ROW) column.insert(sqlite3_column_int64(rows, 0), int(column.size()));
    }
    QHash<sqlite3_int64, std::vector<double>> amounts;
    {
        const PlainStatement::Run rows = amounts_.run();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // The first amount of a unit creates an empty vector, which the resize fills with
            // zeros; for later amounts the resize changes nothing.
            std::vector<double>& unit = amounts[sqlite3_column_int64(rows, 1)];
            unit.resize(column.size(), 0.0);
            // The lookup finds a column because both queries were made from the same list of ids.
            unit[std::size_t(column.value(sqlite3_column_int64(rows, 0)))] = sqlite3_column_double(rows, 2);
        }
    }
    std::vector<Row> result;
    for (const auto& [staircase, label] : staircases) {
        const PlainStatement::Run rows = units_.run();
        sqlite3_bind_int64(rows, 1, staircase);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const sqlite3_int64 unit = sqlite3_column_int64(rows, 0);
            // A unit without amounts gets an empty vector here, which the resize turns into a row
            // of zeros, so the unit is still listed.
            std::vector<double> unitAmounts = amounts.value(unit);
            unitAmounts.resize(column.size(), 0.0);
            result.push_back({label, TextAt(rows, 1), ownerOf(unit), std::move(unitAmounts)});
        }
    }
    return result;
}

QString Cells(const QStringList& cells, bool bold = false) {
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += (bold ? QStringLiteral("<td><b>") : QStringLiteral("<td>")) + cell.toHtmlEscaped() +
               (bold ? QStringLiteral("</b></td>") : QStringLiteral("</td>"));
    return row + QStringLiteral("</tr>");
}

QStringList Amounts(const std::vector<double>& amounts, double total) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QStringList cells;
    for (double amount : amounts) cells << italian.toString(amount, 'f', 2);
    return cells << italian.toString(total, 'f', 2);
}

QString Html(const std::vector<Row>& rows) {
    QString html = QStringLiteral(
        "<html><head><style>body{font-family:Arial;font-size:8pt} table{border-collapse:collapse}"
        " td{border:1px solid black;padding:1px} p{margin:0}</style></head><body>");
    // Added up before any table is written, because the grand totals stand at the foot of each
    // staircase's table, the first included. The vector has kChosen places, so a row must not hold
    // more amounts than that.
    std::vector<double> general(size_t(kChosen), 0.0);
    for (const Row& row : rows)
        for (size_t k = 0; k < row.amounts.size(); ++k) general[k] += row.amounts[k];
    double generalTotal = 0;
    for (double amount : general) generalTotal += amount;
    QStringList dates;
    // Row carries no dates, so one fixed text stands in the twelve headings.
    for (int k = 0; k < kChosen; ++k) dates << QStringLiteral("15 gen 2024");
    size_t first = 0;
    // Takes one staircase at a time: rows first to end - 1, so 0 to 49, then 50 to 99. It needs
    // the rows grouped by staircase, as Read returns them. end passes first at least once, so the
    // loop moves on.
    while (first < rows.size()) {
        size_t end = first;
        while (end < rows.size() && rows[end].staircase == rows[first].staircase) ++end;
        // The first table gets no break, which would leave an empty page in front.
        html += QStringLiteral(
                    "<p align=\"center\"%1><b>Riepilogo delle ripartizioni dei consumi dell'acqua</b></p>"
                    "<p>Gestore: ACEA</p><table>")
                    .arg(first > 0 ? QStringLiteral(" style=\"page-break-before:always\"") : QString());
        html += Cells({QStringLiteral("Palazzina ") + rows[first].staircase}, true) +
                Cells({QStringLiteral("Unità immobiliari"), QStringLiteral("R i p a r t i z i o n i")}, true) +
                Cells(QStringList{QStringLiteral("Interno"), QStringLiteral("Proprietario")} + dates +
                          QStringList{QStringLiteral("Totali")},
                      true);
        // New for each staircase, so the partial totals start from zero, while the general ones
        // are carried unchanged from table to table.
        std::vector<double> staircase(size_t(kChosen), 0.0);
        double staircaseTotal = 0;
        for (size_t r = first; r < end; ++r) {
            double total = 0;
            for (size_t k = 0; k < rows[r].amounts.size(); ++k) {
                total += rows[r].amounts[k];
                staircase[k] += rows[r].amounts[k];
            }
            staircaseTotal += total;
            // Fifteen cells: interno, owner, twelve amounts and the total. The two total rows keep
            // the same count with an empty cell and a label in front, so the columns line up.
            html += Cells(QStringList{rows[r].interno, rows[r].owner} + Amounts(rows[r].amounts, total));
        }
        html +=
            Cells(QStringList{QString(), QStringLiteral("TOTALI PARZIALI")} + Amounts(staircase, staircaseTotal), true);
        html += Cells(QStringList{QString(), QStringLiteral("TOTALI GENERALI")} + Amounts(general, generalTotal), true);
        html += QStringLiteral("</table>");
        first = end;
    }
    return html + QStringLiteral("</body></html>");
}

void Print(const QString& html, const QString& path) {
    // A3 on its side gives the fifteen columns room. The margins are left, top, right and bottom
    // in millimetres.
    PrintHtml(html, path, QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(8, 15, 8, 15), QPageLayout::Millimeter));
}

void BM_Data_Raw(benchmark::State& state) {
    // The connection and the statements are ready before timing starts, so the loop measures
    // reading alone.
    RawRows raw;
    std::vector<Row> rows;
    for (auto _ : state) rows = raw.Read();
    if (rows.size() != size_t(kStaircases * kUnits)) state.SkipWithError("rows are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

void BM_Whole_Qt(benchmark::State& state) {
    const QString pdf = Shared().out.filePath(QStringLiteral("reference.pdf"));
    RawRows raw;
    // Reading, building the HTML and writing the PDF are timed together, to match Anteprima plus
    // SavePdf on our side.
    for (auto _ : state) Print(Html(raw.Read()), pdf);
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

BENCHMARK(BM_Data_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Data_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole_Qt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the functions above without their BM_. The first of each pair is
    // divided by the second, so a ratio below 1 means ours is faster.
    return RunBenchmarks(argc, argv,
                         {{"data (ours / plain SQLite reading as the layer reads)", "Data_Ours", "Data_Raw"},
                          {"whole, to PDF (ours / raw query + Qt)", "Whole_Ours", "Whole_Qt"}});
}
