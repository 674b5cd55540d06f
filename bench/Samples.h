#pragma once
// Figures gathered over interleaved runs: the median and the range, and the ratio of one median
// to another, printed as the benchmarks' tables show them.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class Samples {
public:
    void Add(double value) { FValues.push_back(value); }
    bool Empty() const { return FValues.empty(); }

    double Median() const
    {
        std::vector<double> sorted = FValues;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double Min() const { return FValues.empty() ? 0 : *std::min_element(FValues.begin(), FValues.end()); }
    double Max() const { return FValues.empty() ? 0 : *std::max_element(FValues.begin(), FValues.end()); }

    // "median (min–max)" with the given number of decimals.
    std::string Text(int decimals = 1) const
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, Median(), decimals, Min(), decimals, Max());
        return text;
    }

private:
    std::vector<double> FValues;
};

// The ratio of the medians, as "1.23x".
inline std::string Ratio(const Samples& measured, const Samples& baseline)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", baseline.Median() > 0 ? measured.Median() / baseline.Median() : 0.0);
    return text;
}
