// The reading sheet and the reading receipts of a reading of a general meter
// that serves 10 staircases of 50 units, one meter and one owner each, read 24
// times before: built by the window's Anteprima and written to PDF, against
// the same content laid out by Qt's own rich-text engine (QTextDocument +
// QPrinter) from the rows of one raw SQLite query. Each is timed whole and as
// layout + PDF alone (ours with every meter's values known beforehand, the
// reference with its rows read beforehand). The ratios are printed at the end.
// Run with HYDROVA_SHARE_DIR naming the folder of the shipped databases (build/bin).
#include "BenchMain.h"
#include "PlainSqlite.h"
#include "ReportBenchMain.h"
#include "RichTextReference.h"
#include "platform/dao/Connection.h"
#include "platform/printer/Preview.h"
#include "registry/state/CurrentIds.h"
#include "reports/sheets/frmHydRptLetturista.h"
#include "support/ProgramDatabase.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using reports::sheets::frmHydRptLetturista;
using reports::sheets::frmHydRptLetturistaState;
using reports::sheets::MisuratoreStampato;
using reports::sheets::RigaMisuratore;
using reports::sheets::RigaScala;

// The count is bounded by the staircase codes, which are single letters made as 'A' plus the
// index: index 9 gives J, and more than 26 would run past Z.
constexpr int kStaircases = 10;
constexpr int kUnits = 50;  // per staircase
constexpr int kReadings = 24;  // before the one printed

// The constructor passes the address of main to data::SetFrmMain, so the object has to stay where
// it is built. Shared keeps it in a static for that reason.
struct Condominium {
    ProgramDatabase database;
    ReportBenchMain main;
    QTemporaryDir out;

    Condominium() {
        data::SetFrmMain(&main);
        dao::Connection& c = database.db().connection();
        // One transaction holds the whole fill. The 24 x 500 = 12,000 consumption inserts would
        // otherwise each commit on their own and make the setup slow.
        c.exec(QStringLiteral("BEGIN"));
        const QString admin = database.addAdministrator(1, QStringLiteral("Studio Bianchi"));
        // The current administrator and condominium are set as the registry's ids, and the
        // condominium on main as well, before a window is built on this data.
        registry::frmAnaAmministratore().IdAmministratore = admin;
        main.idCondominio = database.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Aurora"));
        registry::frmAnaCondominio().IdCondominio = main.idCondominio;
        const QString meter = database.addGeneralMeter(main.idCondominio);
        const QString building = database.addPalazzina(main.idCondominio, QStringLiteral("A"));
        const QString place = database.insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")},
                                              {dao::Variant(QStringLiteral("Bagno"))});
        // Ids in creation order. The position of a meter in this list later becomes part of the
        // values it is given.
        QStringList meters;
        for (int s = 0; s < kStaircases; ++s) {
            const QString staircase = database.addScala(building, QString(QChar('A' + s)));
            c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) "
                                  "VALUES (%1, %2)")
                       .arg(meter, staircase));
            for (int u = 1; u <= kUnits; ++u) {
                // Numbers the units through the whole condominium, not per staircase, so owner
                // names and serials stay distinct: s = 2, u = 1 gives 101, and the last unit gets
                // 500.
                const int code = s * kUnits + u;
                const QString unit = database.addUnit(staircase, code);
                const QString person = database.addPerson(main.idCondominio, code, QStringLiteral("Proprietario %1").arg(code));
                database.addTie(unit, person, true, false, dao::Variant(100));
                meters << database.insert(QStringLiteral("Hyd_Misuratore"),
                                          {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Matricola"),
                                           QStringLiteral("Id Ambiente")},
                                          {dao::Variant(unit.toInt()), dao::Variant(QStringLiteral("M%1").arg(code)),
                                           dao::Variant(place.toInt())});
            }
        }
        // Runs one step past kReadings: reading 25 is the one to print. It goes in last, because
        // kRows finds it by the highest id, and it has the latest date, because kRows looks for
        // previous values up to that date. addMonths clamps to the month's end, so r = 1 gives
        // 2022-02-28 and r = 2 gives 2022-03-31.
        for (int r = 1; r <= kReadings + 1; ++r) {
            const QString reading =
                database.insert(QStringLiteral("Hyd_Lettura"),
                                {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura")},
                                {dao::Variant(meter.toInt()),
                                 dao::Variant(QDate(2022, 1, 31).addMonths(r).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")),
                                 dao::Variant(QStringLiteral("Lettura %1").arg(r))});
            // The reading to print gets no consumption rows. The earlier ones get r * 1000 + m,
            // which rises by 1000 at each reading and differs between meters: the previous value
            // of the first meter is 24000, of the last 24499. The two-string arg fills %1 and %2,
            // and the second call fills the %3 that is left.
            if (r <= kReadings)
                for (int m = 0; m < meters.size(); ++m)
                    c.exec(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                          "VALUES (%1, %2, %3)")
                               .arg(reading, meters[m])
                               .arg(r * 1000 + m));
        }
        // The reference reads through a connection of its own, which sees these rows once they are
        // committed.
        c.exec(QStringLiteral("COMMIT"));
    }
};

// Built on the first call and then shared by the benchmarks of the run. They call it ahead of
// their timed loops, so the fill is not measured.
Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

// The window with every meter's values kept after the first build, so that a
// build does the walk, the layout and nothing else.
class KnownValues : public frmHydRptLetturista {
public:
    using frmHydRptLetturista::frmHydRptLetturista;

protected:
    // Calls the base once for each meter id and answers from known_ afterwards. The staircase is
    // not part of the key, which is enough while a meter belongs to one unit and so to one
    // staircase. Kept values are not refreshed, so the data must stand still during the life of
    // the window.
    MisuratoreStampato Anteprima_Misuratore(const RigaScala& scala, const RigaMisuratore& riga) override {
        auto found = known_.find(riga.IdMisuratore);
        if (found == known_.end())
            found = known_.insert(riga.IdMisuratore, frmHydRptLetturista::Anteprima_Misuratore(scala, riga));
        return *found;
    }

private:
    QHash<QString, MisuratoreStampato> known_;
};

// Builds the report of the mode in a loaded window (its tree on the last
// reading, every meter ticked) and writes it to PDF, for as long as asked.
template <class Window>
void RunOurs(benchmark::State& state, bool ricevute) {
    Condominium& shared = Shared();
    // The two flags are opposites, so exactly one of the two modes is chosen: receipts for true,
    // the sheet for false.
    Window window(frmHydRptLetturistaState{ricevute, !ricevute});
    window.Load();
    const QString pdf = shared.out.filePath(QStringLiteral("ours.pdf"));
    // The reference is taken once and used after each build, so it relies on Anteprima filling
    // this same document again.
    printer::Document& doc = window.vspRpt()->document();
    window.Anteprima();  // once before timing: the known values are found here
    for (auto _ : state) {
        window.Anteprima();
        doc.SavePdf(pdf);
    }
    // A lower bound, not an exact count. Receipts go two to a page, so 500 units need at least 250
    // pages; the sheet must take at least two pages per staircase, so 20. A build that lost rows
    // would otherwise look fast.
    const int expected = ricevute ? kStaircases * kUnits / 2 : kStaircases * 2;
    if (doc.PageCount() < expected) state.SkipWithError("pages are missing");
    // Counts units, 500 per iteration, so the rate reads as units per second in both ours and the
    // reference.
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

// The window type picks what is timed: the plain window computes the meters' values at each build,
// KnownValues takes them from its first one.
void BM_Sheet_Ours(benchmark::State& state) { RunOurs<frmHydRptLetturista>(state, false); }
void BM_Sheet_OursLayout(benchmark::State& state) { RunOurs<KnownValues>(state, false); }
void BM_Receipts_Ours(benchmark::State& state) { RunOurs<frmHydRptLetturista>(state, true); }
void BM_Receipts_OursLayout(benchmark::State& state) { RunOurs<KnownValues>(state, true); }

// ----- the reference

struct Row {
    QString staircase, interno, owner, place, serial, previous;
};

// Every meter of the last reading's staircases with its owner and previous
// value, in the sheet's order, in one statement.
const char* const kRows =
    "SELECT p.[Codice palazzina] || s.[Codice scala], u.Interno,"
    " (SELECT a.Nominativo FROM Ana_Proprietario o JOIN Ana_Anagrafica a ON a.[Id Anagrafica] = o.[Id Anagrafica]"
    "  WHERE o.[Id Unità immobiliare] = u.[Id Unità immobiliare] AND o.Proprietario ORDER BY o.[Percentuale di possesso] DESC"
    "  LIMIT 1),"
    " h.Ambiente, m.Matricola,"
    " (SELECT c.[Lettura attuale] FROM Hyd_Lettura l JOIN Hyd_Consumo c ON c.[Id Lettura] = l.[Id Lettura]"
    "  WHERE l.[Id Misuratore generale] = r.[Id Misuratore generale] AND c.[Id Misuratore] = m.[Id Misuratore]"
    "  AND l.[Id Lettura] <> r.[Id Lettura] AND l.Data <= r.Data AND c.[Lettura attuale] IS NOT NULL"
    "  ORDER BY l.Data DESC, l.[Id Lettura] DESC LIMIT 1)"
    " FROM Hyd_Lettura r JOIN [Hyd_Misuratore generale/Scala] ms ON ms.[Id Misuratore generale] = r.[Id Misuratore generale]"
    " JOIN Ana_Scala s ON s.[Id Scala] = ms.[Id Scala] JOIN Ana_Palazzina p ON p.[Id Palazzina] = s.[Id Palazzina]"
    " JOIN [Ana_Unità immobiliare] u ON u.[Id Scala] = s.[Id Scala]"
    " JOIN Hyd_Misuratore m ON m.[Id Unità immobiliare] = u.[Id Unità immobiliare]"
    " LEFT JOIN Hyd_Ambiente h ON h.[Id Ambiente] = m.[Id Ambiente]"
    " WHERE r.[Id Lettura] = (SELECT MAX([Id Lettura]) FROM Hyd_Lettura)"
    " ORDER BY p.[Codice palazzina] COLLATE BINARY, s.[Codice scala] COLLATE BINARY, u.Progressivo, u.[Id Unità immobiliare], m.[Id Misuratore]";

// The rows on a connection opened and a statement prepared once, as the
// layer keeps its connection and its statements.
class RawRows {
public:
    // Opened read-only, beside the connection that filled the database. Shared runs first and so
    // guarantees that the file exists and is filled.
    RawRows() : db_(Shared().database.path(), SQLITE_OPEN_READONLY), statement_(db_, kRows) {}
    std::vector<Row> Read();

private:
    // The order of these two matters: the connection is opened before the statement is prepared on
    // it, and the statement is destroyed before the connection.
    PlainDatabase db_;
    PlainStatement statement_;
};

std::vector<Row> RawRows::Read() {
    const PlainStatement::Run rows = statement_.run();
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // Copies the text at once, since SQLite's pointer is good only until the next step. A NULL,
    // such as the place of a meter that the LEFT JOIN did not match, gives a null string.
    const auto text = [&rows](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };
    std::vector<Row> result;
    // Stops at whatever is not a row, an error included, so a short read shows up only in the
    // count checked by RunReference. The previous value is read as an integer and formatted here,
    // so the formatting belongs to the timed read; 24000 becomes 24.000.
    while (sqlite3_step(rows) == SQLITE_ROW)
        result.push_back(
            {text(0), text(1), text(2), text(3), text(4), italian.toString(sqlite3_column_int64(rows, 5))});
    return result;
}

const char* const kStyle =
    "<style>body{font-family:Arial;font-size:9pt} table{border-collapse:collapse} td{border:1px solid black;padding:2px}"
    " p{margin:0}</style>";

// The height argument is attribute text put straight after the tag name, so it must start with a
// space. The cells are escaped, so an ampersand or angle bracket in a name cannot break the table.
QString Cells(const QStringList& cells, const char* height = "") {
    QString row = QStringLiteral("<tr%1>").arg(QString::fromLatin1(height));
    for (const QString& cell : cells) row += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

// The page break is a style on the title paragraph. The three-string arg replaces its places in
// one pass, so a percent sign inside a title or staircase is not taken for another place.
QString Heading(const QString& title, const QString& staircase, bool newPage) {
    return QStringLiteral("<p align=\"center\"%1><b>%2</b></p><p>Gestore: ACEA</p><p><b>Lettura 25 del 28/02/2024</b></p>"
                          "<p><b>Palazzina %3</b></p>")
        .arg(newPage ? QStringLiteral(" style=\"page-break-before:always\"") : QString(), title, staircase);
}

// Expects at least one row, and the rows sorted by staircase: a table is opened when the staircase
// changes from the row before, so unsorted rows would give the same staircase several tables.
QString SheetHtml(const std::vector<Row>& rows) {
    QString html = QStringLiteral("<html><head>") + kStyle + QStringLiteral("</head><body>");
    QString staircase;
    for (const Row& row : rows) {
        // The empty starting value marks the first row: there is no table to close yet and no page
        // break to ask for. Real labels join building and staircase codes, as in AA, and so are
        // not empty.
        if (row.staircase != staircase) {
            if (!staircase.isEmpty()) html += QStringLiteral("</table>");
            html += Heading(QStringLiteral("Tabulato per la lettura dell'acqua"), row.staircase, !staircase.isEmpty());
            html += QStringLiteral("<table>") +
                    Cells({"Interno", "Proprietario", "Ubicazione", "Matricola", "Lettura precedente", "Lettura attuale", "Consumo"});
            staircase = row.staircase;
        }
        // The last two cells stay blank for the reading and the consumption to be written in by
        // hand, and the fixed height leaves room for it.
        html += Cells({row.interno, row.owner, row.place, row.serial, row.previous, " ", " "}, " height=\"30\"");
    }
    return html + QStringLiteral("</table></body></html>");
}

// Makes one receipt per row, which matches one per unit only because the fixture gives each unit a
// single meter.
QString ReceiptsHtml(const std::vector<Row>& rows) {
    QString html = QStringLiteral("<html><head>") + kStyle + QStringLiteral("</head><body>");
    int onPage = 0;
    QString staircase;
    for (const Row& row : rows) {
        // False for the first receipt, while the text still ends with the opening body tag. After
        // that it is true when the staircase changes or two receipts have gone out since the last
        // break: rows 1 and 2 of a staircase share a count, row 3 starts a new one.
        const bool newPage = !html.endsWith(QStringLiteral("<body>")) && (row.staircase != staircase || onPage == 2);
        if (newPage || row.staircase != staircase) onPage = 0;
        staircase = row.staircase;
        html += QStringLiteral("<table width=\"100%\"><tr><td>Condominio Aurora</td><td align=\"right\">Studio Bianchi</td></tr></table>");
        html += Heading(QStringLiteral("Ricevuta della lettura dell'acqua"), row.staircase, newPage);
        html += QStringLiteral("<p align=\"center\"><b>Interno: ") + row.interno.toHtmlEscaped() + QStringLiteral(" - ") +
                row.owner.toHtmlEscaped() + QStringLiteral("</b></p><table>") +
                Cells({"Ubicazione", "Matricola", "Lettura preced.", "Lettura attuale", "Nota"}) +
                Cells({row.place, row.serial, row.previous, " ", " "}, " height=\"30\"");
        // Seven empty rows follow the one with the meter, so the form has eight rows whatever it
        // holds.
        for (int empty = 1; empty < 8; ++empty) html += Cells({"", "", "", "", ""}, " height=\"30\"");
        html += QStringLiteral("</table><p><i>il letturista &nbsp; l'utente</i></p>");
        // The count goes up here, after the receipt is written; the dotted rule follows the first
        // receipt of a pair and not the second.
        if (++onPage == 1) html += QStringLiteral("<hr style=\"border-style:dotted\">");
    }
    return html + QStringLiteral("</body></html>");
}

void Print(const QString& html, const QString& path) {
    // Margins are in millimetres in the order left, top, right, bottom.
    PrintHtml(html, path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
}

void RunReference(benchmark::State& state, QString (*html)(const std::vector<Row>&), bool readEachTime) {
    const QString pdf = Shared().out.filePath(QStringLiteral("reference.pdf"));
    // Opening the connection and preparing the statement stay outside the timed loop, and so does
    // the first read.
    RawRows raw;
    std::vector<Row> rows = raw.Read();
    // Reported ahead of the loop, an error also keeps the loop from running.
    if (rows.size() != size_t(kStaircases * kUnits)) state.SkipWithError("rows are missing");
    for (auto _ : state) {
        if (readEachTime) rows = raw.Read();
        // The HTML is built again in each iteration even when the rows are kept, so the layout
        // figure includes making the text as well as laying it out.
        Print(html(rows), pdf);
    }
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

void BM_Sheet_Qt(benchmark::State& state) { RunReference(state, SheetHtml, true); }
void BM_Sheet_QtLayout(benchmark::State& state) { RunReference(state, SheetHtml, false); }
void BM_Receipts_Qt(benchmark::State& state) { RunReference(state, ReceiptsHtml, true); }
void BM_Receipts_QtLayout(benchmark::State& state) { RunReference(state, ReceiptsHtml, false); }

// Each benchmark of ours is registered next to its reference, so the two run one after the other
// by default.
BENCHMARK(BM_Sheet_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_OursLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_QtLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receipts_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receipts_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receipts_OursLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receipts_QtLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each entry holds a title and the two benchmarks to divide, ours first. The names are those
    // of the functions without BM_, so renaming a function means changing it here too.
    return RunBenchmarks(argc, argv,
                         {{"sheet, whole (ours / Qt)", "Sheet_Ours", "Sheet_Qt"},
                          {"sheet, layout + PDF (ours / Qt)", "Sheet_OursLayout", "Sheet_QtLayout"},
                          {"receipts, whole (ours / Qt)", "Receipts_Ours", "Receipts_Qt"},
                          {"receipts, layout + PDF (ours / Qt)", "Receipts_OursLayout", "Receipts_QtLayout"}});
}
