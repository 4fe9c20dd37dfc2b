#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Each benchmark's real and CPU time per iteration, by its name without
// "BM_", kept for the ratios the benchmarks print after the run.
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
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                Seconds()[run.benchmark_name().substr(3)] = run.GetAdjustedRealTime();
                CpuSeconds()[run.benchmark_name().substr(3)] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};
