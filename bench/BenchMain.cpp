/*
 * Sets up and runs a benchmark program in three steps: the platform before QApplication exists,
 * then the flags, then the run and its table.
 */
#include "BenchMain.h"

#include "MedianSummary.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <vector>

void usePlatformUnlessSet(const char *platform)
{
    // A variable set to an empty string counts as set.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray(platform));
}

bool initializeBenchmarks(int argc, char *argv[])
{
    // Repetitions give a median.
    static char repetitions[] = "--benchmark_repetitions=10";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char *> args{argv[0], repetitions, aggregatesOnly};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    // Initialize takes the flags it knows out of args and lowers count, so whatever remains after
    // argv[0] is unrecognized.
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

bool runBenchmarks(MedianSummary &summary)
{
    benchmark::RunSpecifiedBenchmarks(&summary);
    const bool met = summary.printTable();
    benchmark::Shutdown();
    return met;
}
