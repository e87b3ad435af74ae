// SPDX-License-Identifier: MIT
// The six builders and both boundary functions on any sample state the program can reach: k and
// M chosen for some n from 3 to 500, the values of that compute sorted or left unsorted by a
// failed one, and a sample size changed since (1 to 500). Every builder must end without a
// sanitizer report, deliver only finite points and number texts, and raise nothing but the
// engine's own EZeroDivide or EOverflow. Entry 0 holds a NaN, so a read of it shows up as a
// NaN or an invalid operation.
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace pelor;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_builders: %s\n", what);
    std::abort();
}

double FiniteFromBits(std::uint64_t bits) {
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    __builtin_memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
}

double NextValue(FuzzedDataProvider& data, double previous) {
    constexpr double Max = std::numeric_limits<double>::max();
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        return FiniteFromBits(data.ConsumeIntegral<std::uint64_t>());
    case 1: // a long equal run
    case 2:
        return previous;
    case 3: // a neighbouring double
        return std::nextafter(previous, data.ConsumeBool() ? Max : -Max);
    case 4: // a few units in the last place away
        return previous + std::abs(previous) * data.ConsumeIntegralInRange<int>(1, 8) *
                              std::numeric_limits<double>::epsilon();
    case 5: { // a decimal value of some magnitude
        const double mantissa = data.ConsumeIntegralInRange<int>(-9999, 9999);
        return mantissa * std::pow(10.0, data.ConsumeIntegralInRange<int>(-320, 304));
    }
    case 6: { // subnormals and the limits
        static constexpr double Limits[] = {0.0,
                                            -0.0,
                                            std::numeric_limits<double>::denorm_min(),
                                            -std::numeric_limits<double>::denorm_min(),
                                            std::numeric_limits<double>::min(),
                                            1e-310,
                                            Max,
                                            -Max,
                                            Max / 2,
                                            1e16,
                                            1.0,
                                            1e154};
        return Limits[data.ConsumeIntegralInRange<std::size_t>(0, std::size(Limits) - 1)];
    }
    default: // small steps, as a typed sample has
        return previous + data.ConsumeIntegralInRange<int>(0, 20) * 0.001;
    }
}

bool IsNumberText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == 'E' || c == '<' || c == '>';
    });
}

// Runs a builder; an engine error of the two kinds a builder may raise ends it.
void Run(const std::function<void()>& build) {
    try {
        build();
    } catch (const EZeroDivide&) {
    } catch (const EOverflow&) {
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("a builder raised an error it has no cause for");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    TSampleStats stats;
    const std::int32_t computed = data.ConsumeIntegralInRange<std::int32_t>(3, 500);
    const IntervalChoice choice = ChooseIntervalCount(computed);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
    const bool resized = data.ConsumeBool();
    stats.SampleSize = resized ? data.ConsumeIntegralInRange<std::int32_t>(1, 500) : computed;
    const bool sorted = data.ConsumeBool();

    stats.SortedValues[0] = std::numeric_limits<double>::quiet_NaN();
    double previous = 0;
    for (std::size_t i = 1; i <= 500 && data.remaining_bytes() > 0; ++i) {
        // The compute stores only finite doubles.
        const double value = NextValue(data, previous);
        previous = std::isfinite(value) ? value : previous;
        stats.SortedValues[i] = previous;
    }
    if (sorted) {
        std::sort(stats.SortedValues.begin() + 1, stats.SortedValues.begin() + 1 + computed);
    }
    const bool consistent = sorted && !resized;

    std::vector<ChartPoint> points;
    const PointSink point = [&](ChartPoint p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Fail("a point that is not finite");
        }
        if (consistent && !points.empty() && p.x < points.back().x) {
            Fail("a point list whose x decreases");
        }
        points.push_back(p);
    };
    std::vector<std::string> counts;
    const CellSink cell = [&](int row, int col, const std::string& text) {
        if (row < 0 || row > 503 || col < 0 || col > 6) {
            Fail("a cell outside the table");
        }
        if (row > 0 && !IsNumberText(text)) {
            Fail("a cell that is not a number text");
        }
        if (row > 0 && col == 4) {
            counts.push_back(text);
        }
    };

    Run([&] { EqualIntervalBounds(stats); });
    Run([&] { EqualProbabilityBounds(stats); });
    Run([&] { DistributionFunctionTableRows(stats, cell); });
    Run([&] { DistributionFunctionChartPoints(stats, point); });
    points.clear();
    Run([&] { EqualIntervalChartPoints(stats, point); });
    points.clear();
    Run([&] { EqualProbabilityChartPoints(stats, point); });
    points.clear();
    counts.clear();
    bool complete = false;
    Run([&] {
        EqualIntervalTableRows(stats, cell);
        complete = true;
    });
    if (consistent && complete) {
        // Every value is counted once: the Vj add up to n.
        if (counts.size() != static_cast<std::size_t>(stats.IntervalCount)) {
            Fail("an equal-interval table without k rows");
        }
        Extended total = 0;
        for (const std::string& text : counts) {
            total += StrToFloat(text);
        }
        if (total != stats.SampleSize) {
            Fail("equal-interval counts that do not add up to n");
        }
    }
    Run([&] { EqualProbabilityTableRows(stats, cell); });
    return 0;
}
