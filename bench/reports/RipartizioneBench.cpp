// The apportionment of a reading of 5,000 units (LetturaGrande.h) as the
// user waits for it: the apportionment window's own build in "Calcolo e stampa
// ", its progress bar shown, the table laid out in the preview. Beside it the
// engine alone, without the window, for information; and the reference: the
// engine's own computation (reports/engine/Calcolo) over plain sqlite3 with
// statements prepared once: the same reads, the same computation, the same
// writes (the deletes, the freeze of bands and fees, 5,000 amounts, the type
// and the log), without the data layer or the window. The ratios of real and
// CPU time are printed at the end, and the window's CPU time.
#include "BenchMain.h"
#include "FinestraInCorsa.h"
#include "LetturaGrande.h"
#include "RipartizioneRaw.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace reports::engine;

void BM_Ripartizione_Finestra(benchmark::State& state) {
    Shared();
    FinestraInCorsa& finestra = FinestraInCorsa::Di(false);
    for (auto _ : state)
        if (!finestra.Esegui()) state.SkipWithError(qPrintable(QStringLiteral("the run did not go: ") + finestra.Fallita()));
}

class Gate : public FinestraRipartizione {
public:
    bool Ripartizione_LetturaOk(const QString&) override { return true; }
    Tick Tvw_Tick(const QString&) const override { return Tick::Ticked; }
    bool Conferma(const QString&, const QString&) override { return true; }
};

void BM_Ripartizione_Motore(benchmark::State& state) {
    Shared();
    Gate gate;
    const Opzioni opzioni{TipoOperazione::CalcoloEStampa, TipoRipartizione::Proporzionale, false, QStringLiteral("1")};
    for (auto _ : state) {
        Avanzamento avanzamento;
        const Risultato r = Ripartizione_Lettura(QStringLiteral("[Id Lettura] = 1"), opzioni, gate, avanzamento);
        if (r.esito != Esito::Calcolata) state.SkipWithError("the reading was not computed");
    }
}

void BM_Ripartizione_Riferimento(benchmark::State& state) {
    Raw raw(Shared().database.path());
    for (auto _ : state)
        if (raw.Lettura(1) <= 0) state.SkipWithError("the reading was not computed");
}

BENCHMARK(BM_Ripartizione_Finestra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripartizione_Motore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripartizione_Riferimento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int exit = RunBenchmarks(
        argc, argv,
        {{"Apportionment of a reading of 5,000 units, the window's run / the engine's computation over plain sqlite3",
          "Ripartizione_Finestra", "Ripartizione_Riferimento", 3.0},
         {"The engine alone / the same over plain sqlite3", "Ripartizione_Motore", "Ripartizione_Riferimento"}});
    const double cpu = CpuSeconds()["Ripartizione_Finestra"] / 1000;  // measured in milliseconds
    if (cpu > 0) std::printf("CPU time of the window's run: %.2f s (goal under 2 s: %s)\n", cpu, cpu < 2.0 ? "met" : "NOT met");
    return exit;
}
