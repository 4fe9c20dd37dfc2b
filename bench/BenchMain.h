#pragma once
#include "Ratios.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

// A ratio printed after the run: what it measures, the two benchmarks it
// compares, by their names without "BM_", and its goal (none when 0).
struct Ratio {
    const char* what;
    const char* layer;
    const char* reference;
    double goal = 0;
};

// The body of a benchmark program over widgets: runs every benchmark offscreen,
// taking turns, then prints the ratios of the medians of real and CPU time,
// then runs `after` (what the program prints besides, if anything).
inline int RunBenchmarks(int argc, char** argv, std::initializer_list<Ratio> ratios,
                         const std::function<void()>& after = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        const double reference = Seconds()[ratio.reference];
        const double referenceCpu = CpuSeconds()[ratio.reference];
        if (reference <= 0 || referenceCpu <= 0 || Seconds()[ratio.layer] <= 0) continue;
        const double real = Seconds()[ratio.layer] / reference;
        const double cpu = CpuSeconds()[ratio.layer] / referenceCpu;
        if (ratio.goal > 0) PrintAgainstGoal(ratio.what, real, cpu, ratio.goal);
        else std::printf("%s: real %.2f, CPU %.2f\n", ratio.what, real, cpu);
    }
    if (after) after();
    benchmark::Shutdown();
    return 0;
}
