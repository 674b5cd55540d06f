#pragma once
// Figures gathered over interleaved runs: the median and the range, the ratio of one median to
// another or the ratios of paired runs, printed as the benchmarks' tables show them, and the lines
// that scripts/benchmarks reads them from.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class Samples {
public:
    void Add(double value) { FValues.push_back(value); }
    bool Empty() const { return FValues.empty(); }
    const std::vector<double>& Values() const { return FValues; }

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

// The ratio of each measured value to the baseline's of the same run, for runs that came in pairs:
// what drifts while the runs go on falls on both sides of each pair alike.
inline Samples PairedRatios(const Samples& measured, const Samples& baseline)
{
    Samples ratios;
    for (std::size_t i = 0; i < std::min(measured.Values().size(), baseline.Values().size()); ++i)
        if (baseline.Values()[i] > 0) ratios.Add(measured.Values()[i] / baseline.Values()[i]);
    return ratios;
}

// The ratio of the medians, as "1.23x".
inline std::string Ratio(const Samples& measured, const Samples& baseline)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", baseline.Median() > 0 ? measured.Median() / baseline.Median() : 0.0);
    return text;
}

// One figure for scripts/benchmarks, on a line of its own: "figure: <name> = <value>".
inline void PrintFigure(const std::string& name, double value)
{
    std::printf("figure: %s = %.4g\n", name.c_str(), value);
}
