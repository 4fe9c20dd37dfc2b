// Our report layer against Qt's rich-text engine on the same reports: build,
// paginate and write to PDF 500 bills (two to a page, heading tables, a band
// table, totals, note, dotted divider) and a 13-column summary over 50 pages
// whose heading the new-page handler prints again on every page. The bills
// also against the same bills painted straight with QPainter on QPdfWriter,
// with no layout at all: our layer within 1.2 times of that.

#include "PainterReference.h"
#include "QtReference.h"
#include "Ratios.h"
#include "ReportSamples.h"

#include "platform/printer/Document.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

QTemporaryDir* folder = nullptr;
QString out(const char* name) { return folder->filePath(name); }

void Ours_Bills500(benchmark::State& state) {
    for (auto _ : state) {
        printer::Document doc;
        samples::Bills(doc, 500);
        doc.SavePdf(out("ours-bills.pdf"));
        state.counters["pages"] = doc.PageCount();
    }
}

void Qt_Bills500(benchmark::State& state) {
    for (auto _ : state) reference::BillsPdf(500, out("qt-bills.pdf"));
    state.counters["pages"] = reference::PdfPages(out("qt-bills.pdf"));
}

void Painter_Bills500(benchmark::State& state) {
    for (auto _ : state) state.counters["pages"] = reference::BillsPainterPdf(500, out("painter-bills.pdf"));
}

void Ours_Summary50(benchmark::State& state) {
    for (auto _ : state) {
        printer::Document doc;
        samples::Summary(doc, 50);
        doc.SavePdf(out("ours-summary.pdf"));
        state.counters["pages"] = doc.PageCount();
    }
}

void Qt_Summary50(benchmark::State& state) {
    for (auto _ : state) reference::SummaryPdf(50, out("qt-summary.pdf"));
    state.counters["pages"] = reference::PdfPages(out("qt-summary.pdf"));
}

// Prints the usual table, then our time over each reference's for each report.
class PrinterRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name;
            seconds_[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (const auto pages = r.counters.find("pages"); pages != r.counters.end()) pages_[name] = pages->second;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        struct Pair {
            const char* report;
            const char* reference;
            double goal;  // 0: no goal, only the ratio
        };
        for (const Pair& pair : {Pair{"Bills500", "Qt", 0}, Pair{"Bills500", "Painter", 1.2}, Pair{"Summary50", "Qt", 0}}) {
            const std::string ours = std::string("Ours_") + pair.report;
            const std::string theirs = std::string(pair.reference) + "_" + pair.report;
            // A ratio means something only when both laid out the same document.
            const double ourPages = pages_[ours];
            const double theirPages = pages_[theirs];
            std::printf("%-10s pages: ours %.0f, %s %.0f\n", pair.report, ourPages, pair.reference, theirPages);
            if (ourPages <= 0 || std::abs(theirPages - ourPages) > 0.1 * ourPages) {
                std::printf("%-10s the reference does not lay out the same pages: no ratio\n", pair.report);
                continue;
            }
            const auto [ourReal, ourCpu] = seconds_[ours];
            const auto [theirReal, theirCpu] = seconds_[theirs];
            if (ourReal <= 0 || theirReal <= 0) continue;
            const std::string what = std::string(pair.report) + " ours/" + pair.reference;
            if (pair.goal > 0)
                PrintAgainstGoal(what.c_str(), ourReal / theirReal, ourCpu / theirCpu, pair.goal);
            else
                std::printf("%s: real %.2f, CPU %.2f\n", what.c_str(), ourReal / theirReal, ourCpu / theirCpu);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> seconds_;  // real, CPU
    std::map<std::string, double> pages_;
};

}  // namespace

BENCHMARK(Ours_Bills500)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Bills500)->Unit(benchmark::kMillisecond);
BENCHMARK(Painter_Bills500)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Summary50)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Summary50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    InitializeTakingTurns(argc, argv);
    PrinterRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
