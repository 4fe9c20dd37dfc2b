// Our report layer against Qt's rich-text engine on the same reports: build,
// paginate and write to PDF 500 bills (two to a page, heading tables, a band
// table, totals, note, dotted divider) and a 13-column summary over 50 pages
// whose heading the new-page handler prints again on every page.

#include "QtReference.h"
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
    for (auto _ : state) state.counters["pages"] = reference::BillsPdf(500, out("qt-bills.pdf"));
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
    for (auto _ : state) state.counters["pages"] = reference::SummaryPdf(50, out("qt-summary.pdf"));
}

// Prints the usual table, then our time over Qt's for each report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            seconds_[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (const auto pages = r.counters.find("pages"); pages != r.counters.end()) pages_[r.benchmark_name()] = pages->second;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* report : {"Bills500", "Summary50"}) {
            const auto ours = seconds_[std::string("Ours_") + report];
            const auto qt = seconds_[std::string("Qt_") + report];
            // A ratio means something only when both laid out the same document.
            const double ourPages = pages_[std::string("Ours_") + report];
            const double qtPages = pages_[std::string("Qt_") + report];
            std::printf("%-10s pages: ours %.0f, Qt %.0f\n", report, ourPages, qtPages);
            if (ourPages <= 0 || std::abs(qtPages - ourPages) > 0.1 * ourPages) {
                std::printf("%-10s the reference does not lay out the same pages: no ratio\n", report);
                continue;
            }
            if (ours.first > 0 && qt.first > 0)
                std::printf("%-10s ours/Qt = %.2f real, %.2f CPU  (%s)\n", report, ours.first / qt.first, ours.second / qt.second,
                            ours.first <= qt.first ? "ours no slower" : "ours SLOWER");
        }
    }

private:
    std::map<std::string, std::pair<double, double>> seconds_;  // real, CPU
    std::map<std::string, double> pages_;
};

}  // namespace

BENCHMARK(Ours_Bills500)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Bills500)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Summary50)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Summary50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
