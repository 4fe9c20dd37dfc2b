// The bills of a reading of 5,000 units (LetturaGrande.h) as the user waits
// for them: the apportionment window's own build in bills mode, its progress
// bar shown, the bills laid out two to a sheet, then saved as PDF. Against the
// reference: the same apportionment over plain sqlite3 (RipartizioneRaw.h),
// then the same bills drawn from its rows straight with QPainter on
// QPdfWriter (BollettePainter.h). The ratios of real and CPU time are printed
// at the end.
#include "platform/printer/Document.h"

#include "BenchMain.h"
#include "BollettePainter.h"
#include "FinestraInCorsa.h"
#include "LetturaGrande.h"
#include "PlainSqlite.h"
#include "RipartizioneRaw.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

namespace {

QString Pdf(const char* name) {
    static const QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

void BM_Bollette_Finestra(benchmark::State& state) {
    Shared();
    FinestraInCorsa& finestra = FinestraInCorsa::Di(true);
    for (auto _ : state) {
        if (!finestra.Esegui()) state.SkipWithError(qPrintable(QStringLiteral("the run did not go: ") + finestra.Fallita()));
        finestra.Documento().SavePdf(Pdf("bollette.pdf"));
        state.counters["pages"] = finestra.Documento().PageCount();
    }
}

// An address block as the bills print it: the name, then each address line
// that is not empty.
QString AddressBlock(PlainStatement& query, const QString& id) {
    const PlainStatement::Run row = query.run();
    sqlite3_bind_int64(row, 1, id.toLongLong());
    if (sqlite3_step(row) != SQLITE_ROW) return {};
    const auto text = [&row](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column))).trimmed();
    };
    QStringList lines{text(0), text(1), text(2),
                      (text(3) + u' ' + text(4) + (text(5).isEmpty() ? QString() : " (" + text(5) + u')')).trimmed()};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString AddressQuery(const char* table, const char* key, const char* name) {
    return QStringLiteral(
               "SELECT [%1], Indirizzo, [Indirizzo presso], CAP, Comune, Provincia FROM [%2] WHERE [%3] = ?1")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(key));
}

// The lines every bill of the reading prints alike, read once for the run.
reference::BillHeading Heading(const Raw::Testata& reading, PlainStatement& condominium,
                               PlainStatement& administrator) {
    QString supplier = QStringLiteral("Gestore: ") + reading.Fornitore;
    if (!reading.NumeroUtente.isEmpty()) supplier += QStringLiteral(", Numero utente: ") + reading.NumeroUtente;
    if (!reading.Matricola.isEmpty()) supplier += QStringLiteral(", Misuratore: ") + reading.Matricola;
    if (!reading.Ambiente.isEmpty()) supplier += QStringLiteral(", Ubicato in ") + reading.Ambiente;
    const QDate day = QDate::fromString(reading.Data.left(10), Qt::ISODate);
    return {AddressBlock(condominium, registry::frmAnaCondominio().IdCondominio),
            AddressBlock(administrator, registry::frmAnaAmministratore().IdAmministratore),
            supplier.trimmed(),
            (reading.Lettura.isEmpty() ? QStringLiteral("Lettura") : reading.Lettura) + QStringLiteral(" del ") +
                day.toString(QStringLiteral("dd/MM/yyyy")),
            QString(),  // the window's note box is left empty
            data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem) != 0};
}

void BM_Bollette_Riferimento(benchmark::State& state) {
    Raw raw(Shared().database.path());
    PlainStatement condominium(raw.db,
                               AddressQuery("Ana_Condominio", "Id Condominio", "Condominio").toUtf8().constData());
    PlainStatement administrator(
        raw.db, AddressQuery("Ana_Amministratore", "Id Amministratore", "Amministratore").toUtf8().constData());
    for (auto _ : state) {
        const double due = raw.Lettura(1, [&](const Calcolo& reading) {
            state.counters["pages"] = reference::ReadingBillsPdf(
                reading, Heading(raw.testata, condominium, administrator), Pdf("riferimento.pdf"));
        });
        if (due <= 0) state.SkipWithError("the reading was not computed");
    }
}

// The program's resident memory, from the kernel's account of it.
double ResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// What stays with the program once a bills window of 5,000 bills, built and
// previewed, is closed: the kernel's count of its pages before, while open
// and after, and the free memory its heap keeps for the next use.
void PrintMemoryKept() {
    const double before = ResidentMB();
    double open = 0;
    {
        FinestraInCorsa finestra(true);
        open = ResidentMB();
    }
    const double after = ResidentMB();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("\nResident memory around a bills window of %d bills: before %.0f MB, open %.0f MB, closed %.0f MB "
                "(kept %.0f MB, of which %.0f MB free in the heap for the next use)\n",
                kUnits, before, open, after, after - before, double(heap.fordblks) / (1024 * 1024));
}

BENCHMARK(BM_Bollette_Finestra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bollette_Riferimento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv,
                         {{"5,000 bills of a reading to PDF, the window's run / plain sqlite3 and QPainter on QPdfWriter",
                           "Bollette_Finestra", "Bollette_Riferimento", 1.2}},
                         PrintMemoryKept);
}
