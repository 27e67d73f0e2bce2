#pragma once

// What every benchmark program's main() does around its own benchmarks.

class MedianSummary;

// Qt's platform for the QApplication still to be made, unless the
// environment names one.
void usePlatformUnlessSet(const char *platform = "offscreen");

// Google Benchmark's flags: 10 repetitions, reported as their aggregates,
// unless the command line, which comes later, says otherwise. False, once
// reported, if an argument is none of its flags.
bool initializeBenchmarks(int argc, char *argv[]);

// Runs the benchmarks the flags pick, then prints the summary's table;
// true if its targets are all met.
bool runBenchmarks(MedianSummary &summary);
