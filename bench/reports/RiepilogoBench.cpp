// The summary of 12 chosen readings of a general meter that serves 10
// staircases of 50 units, one owner each, with Hyd_Ripartizione holding 20
// years of monthly amounts for every unit: the data part (the summary read
// into its records) and the whole (the window's Anteprima written to PDF),
// against one raw SQLite query for the same cells, alone and laid out by Qt's
// own rich-text engine (QTextDocument + QPrinter). The ratios are printed at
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
constexpr int kReadings = 240;
constexpr int kChosen = 12;  // the last year's

struct Condominium {
    ProgramDatabase database;
    ReportBenchMain main;
    QTemporaryDir out;
    QString meter;
    QStringList chosen;  // reading ids

    Condominium() {
        data::SetFrmMain(&main);
        dao::Connection& c = database.db().connection();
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
                const int code = s * kUnits + u;
                const QString unit = database.addUnit(staircase, code);
                const QString person =
                    database.addPerson(main.idCondominio, code, QStringLiteral("Proprietario %1").arg(code));
                database.addTie(unit, person, true, false, dao::Variant(100));
            }
        }
        for (int r = 0; r < kReadings; ++r) {
            const QString reading = database.insert(
                QStringLiteral("Hyd_Lettura"), {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data")},
                {dao::Variant(meter.toInt()),
                 dao::Variant(QDate(2005, 1, 15).addMonths(r).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))});
            c.exec(QStringLiteral("INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], [Importo]) "
                                  "SELECT %1, [Id Unità immobiliare], [Id Unità immobiliare] * 1.25 "
                                  "FROM [Ana_Unità immobiliare]")
                       .arg(reading));
            if (r >= kReadings - kChosen) chosen << reading;
        }
        c.exec(QStringLiteral("COMMIT"));
    }
    QStringList chosenKeys() const {
        QStringList keys;
        for (const QString& id : chosen) keys << QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + id;
        return keys;
    }
};

Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

// ----- ours

void BM_Data_Ours(benchmark::State& state) {
    Condominium& shared = Shared();
    const QStringList keys = shared.chosenKeys();
    const QSet<QString> ticked(keys.begin(), keys.end());
    const Contesto contesto{Raggruppamento::ASelezione, shared.main.idCondominio,
                            [&](const QString& key) -> std::optional<bool> { return ticked.contains(key); }};
    size_t units = 0;
    for (auto _ : state) {
        units = 0;
        Riepilogo_ASelezione(contesto,
                             QStringLiteral("[Hyd_Misuratore generale].[Id Misuratore generale] = ") + shared.meter,
                             [&](const RiepMisuratore& r) {
                                 for (const RiepScala& scala : r.Scale) units += scala.UnitaImmobiliari.size();
                             });
    }
    if (units != size_t(kStaircases * kUnits)) state.SkipWithError("units are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

void BM_Whole_Ours(benchmark::State& state) {
    Condominium& shared = Shared();
    frmHydRptRiepilogo window(frmHydRptRiepilogoState{false, true});
    window.Load();
    const QStringList keys = shared.chosenKeys();
    for (QTreeWidgetItemIterator it(window.tvwRpt); *it; ++it)
        forms::TreeView::SetChecked(**it, keys.contains(forms::TreeView::Key(**it)));
    const QString pdf = shared.out.filePath(QStringLiteral("ours.pdf"));
    printer::Document& doc = window.vspRpt()->document();
    for (auto _ : state) {
        window.Anteprima();
        doc.SavePdf(pdf);
    }
    if (doc.PageCount() < kStaircases) state.SkipWithError("pages are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

// ----- the reference

struct Row {
    QString staircase, interno, owner;
    std::vector<double> amounts;
};

// Every unit of the meter's staircases with its owner and its amounts of the
// chosen readings, one row per unit and reading, in the summary's order.
QString RowsSql(const QStringList& chosen) {
    return QStringLiteral(
               "SELECT p.[Codice palazzina] || s.[Codice scala], u.[Id Unità immobiliare], u.Interno,"
               " (SELECT a.Nominativo FROM Ana_Proprietario o JOIN Ana_Anagrafica a ON a.[Id Anagrafica] = o.[Id "
               "Anagrafica]"
               "  WHERE o.[Id Unità immobiliare] = u.[Id Unità immobiliare] AND o.Proprietario"
               "  ORDER BY o.[Percentuale di possesso] DESC LIMIT 1),"
               " l.[Id Lettura], r.Importo"
               " FROM [Hyd_Misuratore generale/Scala] ms JOIN Ana_Scala s ON s.[Id Scala] = ms.[Id Scala]"
               " JOIN Ana_Palazzina p ON p.[Id Palazzina] = s.[Id Palazzina]"
               " JOIN [Ana_Unità immobiliare] u ON u.[Id Scala] = s.[Id Scala]"
               " JOIN Hyd_Lettura l ON l.[Id Misuratore generale] = ms.[Id Misuratore generale] AND l.[Id Lettura] IN "
               "(") +
           chosen.join(QLatin1Char(',')) +
           QStringLiteral(
               ") LEFT JOIN Hyd_Ripartizione r ON r.[Id Lettura] = l.[Id Lettura] AND r.[Id Unità immobiliare] = "
               "u.[Id Unità immobiliare]"
               " WHERE ms.[Id Misuratore generale] = ?"
               " ORDER BY p.[Codice palazzina] COLLATE BINARY, s.[Codice scala] COLLATE BINARY, u.Progressivo,"
               " u.[Id Unità immobiliare], l.Data");
}

// The rows on a connection opened and a statement prepared once, as the
// layer keeps its connection and its statements.
class RawRows {
public:
    RawRows()
        : db_(Shared().database.path(), SQLITE_OPEN_READONLY),
          sql_(RowsSql(Shared().chosen).toUtf8()),
          statement_(db_, sql_.constData()) {}
    std::vector<Row> Read();

private:
    PlainDatabase db_;
    QByteArray sql_;
    PlainStatement statement_;
};

std::vector<Row> RawRows::Read() {
    const PlainStatement::Run rows = statement_.run();
    sqlite3_bind_int64(rows, 1, Shared().meter.toLongLong());
    const auto text = [&rows](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };
    std::vector<Row> result;
    sqlite3_int64 unit = -1;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        if (sqlite3_column_int64(rows, 1) != unit) {
            unit = sqlite3_column_int64(rows, 1);
            result.push_back({text(0), text(2), text(3), {}});
        }
        result.back().amounts.push_back(sqlite3_column_double(rows, 5));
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
    std::vector<double> general(size_t(kChosen), 0.0);
    for (const Row& row : rows)
        for (size_t k = 0; k < row.amounts.size(); ++k) general[k] += row.amounts[k];
    double generalTotal = 0;
    for (double amount : general) generalTotal += amount;
    QStringList dates;
    for (int k = 0; k < kChosen; ++k) dates << QStringLiteral("15 gen 2024");
    size_t first = 0;
    while (first < rows.size()) {
        size_t end = first;
        while (end < rows.size() && rows[end].staircase == rows[first].staircase) ++end;
        html += QStringLiteral(
                    "<p align=\"center\"%1><b>Riepilogo delle ripartizioni dei consumi dell'acqua</b></p>"
                    "<p>Gestore: ACEA</p><table>")
                    .arg(first > 0 ? QStringLiteral(" style=\"page-break-before:always\"") : QString());
        html += Cells({QStringLiteral("Palazzina ") + rows[first].staircase}, true) +
                Cells({QStringLiteral("Unità immobiliari"), QStringLiteral("R i p a r t i z i o n i")}, true) +
                Cells(QStringList{QStringLiteral("Interno"), QStringLiteral("Proprietario")} + dates +
                          QStringList{QStringLiteral("Totali")},
                      true);
        std::vector<double> staircase(size_t(kChosen), 0.0);
        double staircaseTotal = 0;
        for (size_t r = first; r < end; ++r) {
            double total = 0;
            for (size_t k = 0; k < rows[r].amounts.size(); ++k) {
                total += rows[r].amounts[k];
                staircase[k] += rows[r].amounts[k];
            }
            staircaseTotal += total;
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
    PrintHtml(html, path, QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(8, 15, 8, 15), QPageLayout::Millimeter));
}

void BM_Data_Raw(benchmark::State& state) {
    RawRows raw;
    std::vector<Row> rows;
    for (auto _ : state) rows = raw.Read();
    if (rows.size() != size_t(kStaircases * kUnits)) state.SkipWithError("rows are missing");
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

void BM_Whole_Qt(benchmark::State& state) {
    const QString pdf = Shared().out.filePath(QStringLiteral("reference.pdf"));
    RawRows raw;
    for (auto _ : state) Print(Html(raw.Read()), pdf);
    state.SetItemsProcessed(state.iterations() * kStaircases * kUnits);
}

BENCHMARK(BM_Data_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Data_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole_Qt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv,
                         {{"data (ours / one raw query)", "Data_Ours", "Data_Raw"},
                          {"whole, to PDF (ours / raw query + Qt)", "Whole_Ours", "Whole_Qt"}});
}
