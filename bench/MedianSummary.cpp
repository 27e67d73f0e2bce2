/*
 * Passes each batch of runs to the console report, then stores the medians in milliseconds, keyed
 * by benchmark name and arguments. ReportRuns fills the map while the benchmarks run; find reads
 * it when the table is printed.
 */
#include "MedianSummary.h"

namespace {

// Iterations(5) adds nothing to this key, so that benchmark is still found as
// enterFullScreenWithWriting.
std::string nameOf(const benchmark::BenchmarkReporter::Run &run)
{
    const std::string &args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? std::string() : "/" + args);
}

double msPer(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return 1e-6;
    case benchmark::kMicrosecond:
        return 1e-3;
    case benchmark::kMillisecond:
        return 1;
    case benchmark::kSecond:
        return 1e3;
    }
    return 1;
}

} // namespace

double MedianSummary::Median::counter(const std::string &name) const
{
    const auto it = counters.find(name);
    return it == counters.end() ? 0 : it->second;
}

void MedianSummary::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // A single run, without repetitions, stands for its own median.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (run.error_occurred || !(median || single))
            continue;
        Median &m = medians_[nameOf(run)];
        // A time of 250 in microseconds becomes 250 * 1e-3 = 0.25 ms.
        m.ms = run.GetAdjustedRealTime() * msPer(run.time_unit);
        // A later report under the same name replaces the whole entry, old counters included.
        m.counters.clear();
        for (const auto &[name, value] : run.counters)
            m.counters[name] = double(value);
    }
}

const MedianSummary::Median *MedianSummary::find(const std::string &name) const
{
    const auto it = medians_.find(name);
    return it == medians_.end() ? nullptr : &it->second;
}
