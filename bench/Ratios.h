#pragma once
#include "platform/desktop/FreedMemory.h"
#include "platform/desktop/TimeZone.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Each benchmark's real and CPU time per iteration, by its name without
// "BM_", kept for the ratios the benchmarks print after the run. With
// repetitions, the median stands for the benchmark.
inline std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}
inline std::map<std::string, double>& CpuSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            Seconds()[run.run_name.function_name.substr(3)] = run.GetAdjustedRealTime();
            CpuSeconds()[run.run_name.function_name.substr(3)] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The layer and its reference take turns in short runs, repeated, the median
// of each standing for it, so that a change of load or clock during the run
// weighs on both sides alike. A flag given on the command line wins.
inline std::vector<char*> TakingTurns(int argc, char** argv, int repetitions = 9) {
    static std::string flags[] = {"--benchmark_enable_random_interleaving=true",
                                  "--benchmark_repetitions=" + std::to_string(repetitions),
                                  "--benchmark_min_time=0.1", "--benchmark_report_aggregates_only=true"};
    std::vector<char*> args(argv, argv + argc);
    for (std::string& flag : flags) {
        const std::string name = flag.substr(0, flag.find('=') + 1);
        const bool given = std::any_of(argv + 1, argv + argc, [&](const char* a) { return std::string(a).starts_with(name); });
        if (!given) args.push_back(flag.data());
    }
    return args;
}

// benchmark::Initialize on the arguments with turns taken, in a process that
// keeps the memory it frees and reads the time zone once as the program does,
// so that both sides of every benchmark run under the program's own settings.
inline void InitializeTakingTurns(int argc, char** argv, int repetitions = 9) {
    desktop::KeepFreedMemory();
    desktop::ReadTimeZoneOnce();
    static std::vector<char*> args;
    args = TakingTurns(argc, argv, repetitions);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
}

// One line for a ratio and its goal: the ratio of the medians, at most `goal`.
inline void PrintAgainstGoal(const char* what, double ratio, double goal) {
    std::printf("%s: %.2f (goal at most %.1f: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "NOT met");
}
// The ratios of the medians of real and of CPU time of two benchmarks, by
// their names without "BM_"; none when the reference did not run.
struct RealCpu {
    double real = 0;
    double cpu = 0;
    explicit operator bool() const { return real > 0 && cpu > 0; }
};
inline RealCpu RatioOf(const std::string& layer, const std::string& reference) {
    const double real = Seconds()[reference], cpu = CpuSeconds()[reference];
    if (real <= 0 || cpu <= 0 || Seconds()[layer] <= 0) return {};
    return {Seconds()[layer] / real, CpuSeconds()[layer] / cpu};
}

// The same for the ratios of the medians of real and of CPU time: the CPU
// time's decides, at most `goal`; on a machine shared with other work the
// real time also counts the time the others had, and is printed beside it.
inline void PrintAgainstGoal(const char* what, double real, double cpu, double goal) {
    std::printf("%s: real %.2f, CPU %.2f (goal at most %.1f on CPU time: %s)\n", what, real, cpu, goal,
                cpu <= goal ? "met" : "NOT met");
}
