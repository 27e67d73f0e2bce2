#pragma once

// The console report as usual, with each benchmark's median kept for a
// table of figures against their targets that the program prints after.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianSummary : public benchmark::ConsoleReporter
{
public:
    struct Median
    {
        double ms = 0;
        std::map<std::string, double> counters;

        // 0 for a counter the benchmark did not set.
        double counter(const std::string &name) const;
    };

    void ReportRuns(const std::vector<Run> &runs) override;

    // Prints the figures against their targets; true if all are met.
    virtual bool printTable() const = 0;

protected:
    // By the benchmark's name and arguments ("drag/p", "memoSegment/3");
    // nullptr for one that did not run or failed.
    const Median *find(const std::string &name) const;

private:
    std::map<std::string, Median> medians_;
};
