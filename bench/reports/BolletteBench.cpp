// The bills of one reading of 500 units: the reading apportioned in
// "Calcolo e stampa " in bills mode, its bills laid out two to a sheet and
// saved as PDF; against the layer's own sample of 500 bills laid out and saved
// the same way, in the same run. The ratio is printed at the end. Run with
// HYDROVA_SHARE_DIR naming the folder of the shipped databases (build/bin).
#include "data/frmDatabase.h"
#include "platform/dao/Workspace.h"
#include "platform/printer/Document.h"
#include "reports/BolletteRipartizione.h"
#include "reports/ContestoStampa.h"

#include "BenchMain.h"
#include "LetturaCinquecentoUnita.h"
#include "ReportSamples.h"

#include <benchmark/benchmark.h>

namespace {

using namespace reports;

QString Pdf(const char* name) { return Shared().dir.filePath(QString::fromLatin1(name)); }

// The bills' page: A4 portrait, 1 cm at the sides, 0.5 cm at the top.
void Foglio(printer::Document& doc) {
    doc.setPaperSize(printer::PaperA4);
    doc.setOrientation(printer::Portrait);
    doc.setMarginLeft("1 cm");
    doc.setMarginRight("1 cm");
    doc.setMarginTop("0.5 cm");
    doc.setMarginBottom("0 cm");
    doc.setFontName(QStringLiteral("Arial"));
}

void BM_Bollette(benchmark::State& state) {
    Fixture& f = Shared();
    data::frmDatabase& databases = data::DatabaseForm();
    databases.Wrk = std::make_shared<dao::Workspace>();
    databases.Db = databases.Wrk->OpenDatabase(f.path);
    Finestra finestra;
    const engine::Opzioni opzioni{engine::TipoOperazione::CalcoloEStampa, engine::TipoRipartizione::Proporzionale, true,
                                  QStringLiteral("1")};
    for (auto _ : state) {
        printer::Document doc;
        Foglio(doc);
        doc.StartDoc();
        engine::Avanzamento avanzamento;
        const engine::Risultato lettura =
            engine::Ripartizione_Lettura(QStringLiteral("[Id Lettura] = 2"), opzioni, finestra, avanzamento);
        if (lettura.esito != engine::Esito::Calcolata) state.SkipWithError("the reading was not computed");
        ContestoStampa contesto{doc, 0, 7, avanzamento, [] { return false; }};
        BolletteRipartizione bollette(contesto, {QStringLiteral("Condominio Uno\r\nVia Roma 1\r\n20100 Milano (MI)"),
                                                 QStringLiteral("Mario Rossi\r\nVia Verdi 2\r\n20100 Milano (MI)"),
                                                 QStringLiteral("Pagare entro il 30/06")});
        bollette.Ripartizione_StampaBollette(lettura);
        doc.EndDoc();
        doc.SavePdf(Pdf("bollette.pdf"));
        state.counters["pages"] = doc.PageCount();
    }
    databases.Db.reset();
    databases.Wrk.reset();
}

void BM_Campione(benchmark::State& state) {
    for (auto _ : state) {
        printer::Document doc;
        samples::Bills(doc, kUnits);
        doc.SavePdf(Pdf("campione.pdf"));
        state.counters["pages"] = doc.PageCount();
    }
}

BENCHMARK(BM_Bollette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Campione)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv,
                         {{"Bills of one reading of 500 units (apportioned, laid out, saved as PDF) / the layer's "
                           "500-bill sample",
                           "Bollette", "Campione"}});
}
