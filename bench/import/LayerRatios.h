#pragma once
#include "Ratios.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The import benchmarks' report: the usual table, then for each group of
// benchmarks (the name up to its last '_') and each argument (the number of
// items) that has a "Layer" and a "Raw" side, layer/raw on real (CPU) time and
// the CPU time per item of each side, with the "Read" side's share when there
// is one. A time per item that grows with the number of items is a fault.
// The ratio at kGoalItems items is printed against its goal.
//
// Each side stands by its fastest repetition, not its median: one repetition
// is a whole import of up to a second, and this machine has spells of tens of
// seconds in which everything, the plain reading of a file included, runs a
// fifth to a half slower; a spell covering most of one side's repetitions and
// few of the other's moved the ratio of the medians by half. A spell only ever
// adds time, so the fastest repetition is each side's own cost.
class LayerRatioReporter : public benchmark::ConsoleReporter {
public:
    static constexpr int kSmallItems = 1000;
    static constexpr int kGoalItems = 10000;
    static constexpr double kGoal = 3.0;
    static constexpr const char* kFastest = "fastest";

    LayerRatioReporter(const char* title, const char* items) : title_(title), items_(items) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != kFastest) continue;
            const std::string& name = run.run_name.function_name;
            const std::size_t cut = name.rfind('_');
            times_[{name.substr(0, cut), run.run_name.args}][name.substr(cut + 1)] = {run.GetAdjustedRealTime(),
                                                                                       run.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%s, layer/sqlite on real (CPU) time; CPU time per item:\n", title_);
        for (const auto& [key, sides] : times_) {
            const auto layer = sides.find("Layer");
            const auto raw = sides.find("Raw");
            if (layer == sides.end() || raw == sides.end() || raw->second.real <= 0 || raw->second.cpu <= 0) continue;
            const double n = std::stod(key.second);
            const auto read = sides.find("Read");
            // The group's name without "BM_", so that several groups of one run tell apart.
            std::printf("  %s %6s %s  ratio = %.2f (%.2f)  layer %.1f us", key.first.substr(3).c_str(), key.second.c_str(), items_,
                        layer->second.real / raw->second.real, layer->second.cpu / raw->second.cpu,
                        layer->second.cpu * 1000.0 / n);
            if (read != sides.end()) std::printf(", of which reading %.1f us", read->second.cpu * 1000.0 / n);
            std::printf("; sqlite %.1f us\n", raw->second.cpu * 1000.0 / n);
        }
        for (const auto& [key, sides] : times_) {
            const auto layer = sides.find("Layer");
            const auto raw = sides.find("Raw");
            if (key.second != std::to_string(kGoalItems) || layer == sides.end() || raw == sides.end() || raw->second.real <= 0)
                continue;
            const std::string what = key.first.substr(3) + " of " + key.second + " " + items_ + ": layer / sqlite";
            PrintAgainstGoal(what.c_str(), layer->second.real / raw->second.real, layer->second.cpu / raw->second.cpu, kGoal);
            printGrowth(key.first);
        }
    }

private:
    // How the CPU time per item of the layer grows from kSmallItems to
    // kGoalItems items: at most kGrowthGoal times (a cost per item that grows
    // with the size is a fault). The reference's growth is printed beside it,
    // to tell the machine's changes of pace from the layer's own.
    static constexpr double kGrowthGoal = 1.10;

    void printGrowth(const std::string& group) const {
        const auto small = times_.find({group, std::to_string(kSmallItems)});
        const auto large = times_.find({group, std::to_string(kGoalItems)});
        if (small == times_.end() || large == times_.end()) return;
        const auto perItem = [](const std::map<std::string, Times>& sides, const char* side, int items) {
            const auto it = sides.find(side);
            return it == sides.end() ? 0.0 : it->second.cpu / items;
        };
        const double layerSmall = perItem(small->second, "Layer", kSmallItems);
        const double rawSmall = perItem(small->second, "Raw", kSmallItems);
        if (layerSmall <= 0 || rawSmall <= 0) return;
        const double layer = perItem(large->second, "Layer", kGoalItems) / layerSmall;
        const double raw = perItem(large->second, "Raw", kGoalItems) / rawSmall;
        std::printf("%s CPU time per %s from %d to %d: layer x%.2f (goal at most %.2f: %s); sqlite x%.2f\n",
                    group.substr(3).c_str(), items_, kSmallItems, kGoalItems, layer, kGrowthGoal,
                    layer <= kGrowthGoal ? "met" : "NOT met", raw);
    }

    struct Times {
        double real;
        double cpu;
    };
    const char* title_;
    const char* items_;
    std::map<std::pair<std::string, std::string>, std::map<std::string, Times>> times_;
};

// The statistic the report reads: the fastest of a benchmark's repetitions.
inline benchmark::internal::Benchmark* WithFastest(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics(LayerRatioReporter::kFastest,
                                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// A whole import's benchmark at kSmallItems and kGoalItems items, each
// repetition importing about kGoalItems items (the small size ten times over),
// so that the small size's cost per item is not one short run's noise.
inline void RegisterSizes(const char* name, void (*side)(benchmark::State&)) {
    for (const int items : {LayerRatioReporter::kSmallItems, LayerRatioReporter::kGoalItems})
        WithFastest(benchmark::RegisterBenchmark(name, side))
            ->Arg(items)
            ->Iterations(LayerRatioReporter::kGoalItems / items)
            ->Unit(benchmark::kMillisecond);
}

// The benchmark's main: offscreen widgets, the benchmarks taking turns, the ratios of the fastest repetitions.
inline int RunWithRatios(int argc, char** argv, const char* title, const char* items) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    LayerRatioReporter reporter(title, items);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
