// The list tools over 10,000 records: the spreadsheet export (a clone of the
// record set walked into the workbook model, then written as .xlsx) against
// a plain libxlsxwriter loop over a raw SQLite query; and the pick list's
// search for a text no record holds (every record read and shown as text)
// against a plain scan of the same rows. The raw query is prepared once, as
// the layer keeps its statements. The ratios are printed at the end.
#include "PlainSqlite.h"
#include "Ratios.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/sheet/XlsxWriter.h"
#include "tools/RecordCells.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 10000;

// The column order matters to the plain loops: they take columns 1 to 6 of the 9, leaving out the
// id in front and the two Sys columns at the end.
const char* const kSchema =
    "CREATE TABLE [Ana_Amministratore] ("
    " [Id Amministratore] INTEGER PRIMARY KEY AUTOINCREMENT,"
    " [Codice amministratore] LONG,"
    " [Cognome] TEXT(255) COLLATE HYDTEXT,"
    " [Nome] TEXT(255) COLLATE HYDTEXT,"
    " [Amministratore] TEXT(40) COLLATE HYDTEXT,"
    " [Comune] TEXT(255) COLLATE HYDTEXT,"
    " [Nota] LONGTEXT COLLATE HYDTEXT,"
    " [SysUtente] TEXT(50) COLLATE HYDTEXT,"
    " [SysDataOra] DATETIME)";

const QString kQuery = QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Codice amministratore];");
// Has to stay the same query as kQuery, or the two sides would no longer read the same rows in the
// same order.
const char* const kRawQuery = "SELECT * FROM [Ana_Amministratore] ORDER BY [Codice amministratore]";

struct Fixture {
    QTemporaryDir dir;
    // Built from dir, which is therefore declared first. The directory and the files made in it go
    // when the fixture is destroyed.
    QString path = dir.filePath("bench.mdb");
    Fixture() {
        auto connection = dao::Connection::Open(path, true);
        connection->exec(QString::fromUtf8(kSchema));
        connection->exec(QStringLiteral("BEGIN"));
        // arg fills every %1 with the same number: record 7 gets the code 7, Cognome 7 and Amm 7.
        // Nota is null throughout.
        for (int i = 1; i <= kRecords; ++i)
            connection->exec(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Nome], "
                                            "[Amministratore], [Comune], [Nota], [SysUtente], [SysDataOra]) VALUES "
                                            "(%1, 'Cognome %1', 'Nome', 'Amm %1', 'Milano', NULL, 'admin', "
                                            "'2026-12-14 10:00:00')")
                                 .arg(i));
        connection->exec(QStringLiteral("COMMIT"));
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void CountRecords(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kRecords); }

[[gnu::noinline]] void ExportLayer(dao::Database& db, const QString& out) {
    auto source = db.OpenRecordset(kQuery);
    auto copy = source->Clone();
    // The clone goes to its last record and back before the walk, and that cost belongs to the
    // measure.
    copy->MoveLast();
    copy->MoveFirst();
    sheet::Workbook book;
    sheet::Sheet& target = book.AddSheet(QStringLiteral("Foglio1"));
    tools::WriteHeader(*copy, target);
    for (; !copy->Eof(); copy->MoveNext()) tools::WriteRecord(*copy, target);
    sheet::WriteXlsx(book, out);
}

[[gnu::noinline]] void ExportRaw(PlainStatement& query, const QString& out) {
    lxw_workbook* book = workbook_new(out.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Foglio1");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const PlainStatement::Run rows = query.run();
    const int columns = sqlite3_column_count(rows);
    // Stops before the last two columns: with 9 columns, c runs from 1 to 6. Row 0 is taken by
    // these names, so the records begin at row 1.
    for (int c = 1; c < columns - 2; ++c) worksheet_write_string(sheet, 0, lxw_col_t(c), sqlite3_column_name(rows, c), bold);
    for (lxw_row_t r = 1; sqlite3_step(rows) == SQLITE_ROW; ++r)
        for (int c = 1; c < columns - 2; ++c) {
            // A null matches neither branch, so its cell is left unwritten.
            if (sqlite3_column_type(rows, c) == SQLITE_INTEGER)
                worksheet_write_number(sheet, r, lxw_col_t(c), double(sqlite3_column_int64(rows, c)), nullptr);
            else if (sqlite3_column_type(rows, c) == SQLITE_TEXT)
                worksheet_write_string(sheet, r, lxw_col_t(c), reinterpret_cast<const char*>(sqlite3_column_text(rows, c)),
                                       nullptr);
        }
    // libxlsxwriter writes the file only here, and frees the workbook with its sheet and format.
    workbook_close(book);
}

[[gnu::noinline]] bool SearchLayer(dao::Database& db, const QString& text) {
    auto source = db.OpenRecordset(kQuery);
    auto copy = source->Clone();
    copy->MoveLast();
    copy->MoveFirst();
    // Chosen once for the whole walk, not again for each record.
    const std::vector<int> fields = tools::SearchedFields(*copy);
    for (; !copy->Eof(); copy->MoveNext())
        if (tools::RecordHolds(*copy, fields, text)) return true;
    return false;
}

// A number is searched by its digits, so the text 12 would be found in the code 120. Nulls are
// skipped.
[[gnu::noinline]] bool SearchRaw(PlainStatement& query, const QString& text) {
    const PlainStatement::Run rows = query.run();
    const int columns = sqlite3_column_count(rows);
    bool found = false;
    // A match ends both loops. A text that no record holds makes the scan go through 10,000
    // records with five filled columns each, 50,000 comparisons.
    while (!found && sqlite3_step(rows) == SQLITE_ROW)
        for (int c = 1; c < columns - 2 && !found; ++c)
            if (sqlite3_column_type(rows, c) != SQLITE_NULL)
                found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)))
                            .contains(text, Qt::CaseInsensitive);
    return found;
}

void BM_Export_Layer(benchmark::State& state) {
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(Shared().path);
    const QString out = Shared().dir.filePath("layer.xlsx");
    // The database is opened before the timed loop, and each pass writes to the same file name.
    for (auto _ : state) ExportLayer(*db, out);
    CountRecords(state);
}

void BM_Export_Raw(benchmark::State& state) {
    // No collation is added here: the query orders by [Codice amministratore], a number column
    // that names none. Ordering by [Cognome] would need AddTextCollation before the statement is
    // prepared.
    const PlainDatabase db(Shared().path, SQLITE_OPEN_READONLY);
    PlainStatement query(db, kRawQuery);
    const QString out = Shared().dir.filePath("raw.xlsx");
    for (auto _ : state) ExportRaw(query, out);
    CountRecords(state);
}

void BM_Search_Layer(benchmark::State& state) {
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(Shared().path);
    // DoNotOptimize counts as a use of the result, so the compiler cannot drop the search.
    for (auto _ : state) benchmark::DoNotOptimize(SearchLayer(*db, QStringLiteral("assente")));
    CountRecords(state);
}

void BM_Search_Raw(benchmark::State& state) {
    const PlainDatabase db(Shared().path, SQLITE_OPEN_READONLY);
    PlainStatement query(db, kRawQuery);
    for (auto _ : state) benchmark::DoNotOptimize(SearchRaw(query, QStringLiteral("assente")));
    CountRecords(state);
}

BENCHMARK(BM_Export_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Asked for only after the run has gone through the reporter. A result that tests false prints
    // no line. The names leave out the BM_ prefix.
    if (const RealCpu exported = RatioOf("Export_Layer", "Export_Raw"))
        std::printf("Export of %d records: layer / raw = real %.2f, CPU %.2f\n", kRecords, exported.real, exported.cpu);
    if (const RealCpu search = RatioOf("Search_Layer", "Search_Raw")) {
        const std::string what = "Search of " + std::to_string(kRecords) + " records: layer / raw";
        // Only the search is held against a figure, 3.0; the export's ratio is just printed.
        PrintAgainstGoal(what.c_str(), search.real, search.cpu, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
