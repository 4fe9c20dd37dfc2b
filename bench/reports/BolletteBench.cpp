// The bills of a reading of 5,000 units (LetturaGrande.h) as the user waits
// for them: the apportionment window's own build in bills mode, its progress
// bar shown, the bills laid out two to a sheet, then saved as PDF. Against the
// reference: the same apportionment over plain sqlite3 (RipartizioneRaw.h),
// then 5,000 bills of the same runs drawn straight with QPainter on
// QPdfWriter. The ratios of real and CPU time are printed at the end.
#include "platform/printer/Document.h"

#include "BenchMain.h"
#include "FinestraInCorsa.h"
#include "LetturaGrande.h"
#include "RipartizioneRaw.h"
#include "printer/PainterReference.h"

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

void BM_Bollette_Riferimento(benchmark::State& state) {
    Raw raw(Shared().database.path());
    for (auto _ : state) {
        if (raw.Lettura(1) <= 0) state.SkipWithError("the reading was not computed");
        state.counters["pages"] = reference::BillsPainterPdf(kUnits, Pdf("riferimento.pdf"));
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
