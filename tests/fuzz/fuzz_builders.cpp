// SPDX-License-Identifier: MIT
// The six builders and both boundary functions on any sample state the program can reach: k and
// M chosen for some n from 3 to 500, the values of that compute sorted or left unsorted by a
// failed one, and a sample size changed since (1 to 500). Every builder must end without a
// sanitizer report, deliver only finite points and number texts, and raise nothing but the
// engine's own EZeroDivide or EOverflow. Entry 0 holds a NaN, so a read of it shows up as a
// NaN or an invalid operation. On a consistent state (sorted, size unchanged) the values are
// checked too: the distribution function's levels against the counts of the series, within
// [0, 1] and ending at 1; the equal-interval counts adding up to n and the p*j to 1; the
// equal-probability Vj and p*j against the values each group holds (M, the last one the rest),
// and the bars' areas against those shares, adding up to 1; in both histogram tables no width,
// frequency or density that is not 0 reads as zeros only.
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
#include <map>
#include <string>
#include <utility>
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

// count / n with `decimals` decimals, rounded half up, written with the decimal comma: the
// reference for a share of the sample written in the fixed format (counts 0..500, 2 or 6
// decimals, so every figure fits a 64-bit integer).
std::string ShareText(std::int64_t count, std::int64_t n, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const std::int64_t scaled = (2 * count * scale + n) / (2 * n);
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(scaled / scale) + "," + fraction;
}

// A height or width with a double's full precision: far enough from the subnormal range that
// its rounding to double costs no more than the last bit.
bool FullPrecision(Extended v) {
    return v == 0 || std::fabs(v) >= std::numeric_limits<double>::min() * 0x1p53;
}

bool Near(Extended a, Extended b, Extended tolerance) {
    return std::fabs(a - b) <= tolerance * std::max<Extended>(1, std::fabs(b));
}

// A text with no digit but zeros: a number that reads as 0.
bool ReadsAsZero(const std::string& text) {
    return text.find_first_of("123456789") == std::string::npos;
}

// The width, frequency and density cells of a histogram table's row: a value that is not 0 is
// never shown as zeros only. On a table delivered whole no width is 0, and the frequency and
// density are 0 exactly where the count is.
bool ShowsEveryNonZero(const std::string& count, const std::string& width,
                       const std::string& frequency, const std::string& density) {
    const bool empty = ReadsAsZero(count);
    return !ReadsAsZero(width) && ReadsAsZero(frequency) == empty && ReadsAsZero(density) == empty;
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
    std::map<std::pair<int, int>, std::string> cells;
    const CellSink cell = [&](int row, int col, const std::string& text) {
        if (row < 0 || row > 503 || col < 0 || col > 6) {
            Fail("a cell outside the table");
        }
        if (row > 0 && !IsNumberText(text)) {
            Fail("a cell that is not a number text");
        }
        cells[{row, col}] = text;
    };
    const auto text = [&](int row, int col) -> const std::string& {
        const auto found = cells.find({row, col});
        if (found == cells.end()) {
            Fail("a table without a cell it must have");
        }
        return found->second;
    };
    const std::int32_t n = stats.SampleSize;
    const std::int32_t k = stats.IntervalCount;
    const std::int32_t m = stats.ValuesPerInterval;
    const auto x = [&](std::int32_t i) { return stats.SortedValues[static_cast<std::size_t>(i)]; };
    // The values equal-probability interval j holds on a consistent state.
    const auto group = [&](std::int32_t j) { return j < k ? m : n - (k - 1) * m; };

    Run([&] { EqualIntervalBounds(stats); });
    Run([&] { EqualProbabilityBounds(stats); });

    bool complete = false;
    Run([&] {
        DistributionFunctionTableRows(stats, cell);
        complete = true;
    });
    if (consistent && complete) {
        // Row 1 and 2 stand at x(1) with 0; then one row per distinct inner value v with
        // less(v) / n in six decimals; then x(n) with less(x(n)) / n and the last row with 1.
        std::vector<std::int32_t> less; // less(v) of each distinct inner value
        for (std::int32_t i = 2; i <= n; ++i) {
            if (x(i) != x(i - 1) && x(i) != x(n)) {
                less.push_back(i - 1);
            }
        }
        const int rows = static_cast<int>(less.size()) + 4;
        if (cells.size() != static_cast<std::size_t>(2 * (rows + 1))) {
            Fail("a distribution-function table without one row per distinct value");
        }
        if (text(1, 1) != "0" || text(2, 1) != "0" || text(rows, 1) != "1") {
            Fail("a distribution function that does not run from 0 to 1");
        }
        for (std::size_t r = 0; r < less.size(); ++r) {
            if (text(static_cast<int>(r) + 3, 1) != ShareText(less[r], n, 6)) {
                Fail("a distribution-function level that is not less(v) / n");
            }
        }
        std::int32_t belowLast = n;
        while (belowLast > 1 && x(belowLast) == x(n)) {
            --belowLast;
        }
        const Extended level = StrToFloat(text(rows - 1, 1));
        if (x(1) != x(n) && !Near(level, static_cast<Extended>(belowLast) / n, 1e-14L)) {
            Fail("the level at x(n) is not less(x(n)) / n");
        }
    }
    cells.clear();

    complete = false;
    Run([&] {
        DistributionFunctionChartPoints(stats, point);
        complete = true;
    });
    if (consistent && complete) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].y < 0 || points[i].y > 1 || (i > 0 && points[i].y < points[i - 1].y)) {
                Fail("a distribution-function chart that leaves [0, 1] or falls");
            }
        }
        if (points.size() < 4 || points.back().y != 1 || points.front().y != 0) {
            Fail("a distribution-function chart that does not run from 0 to 1");
        }
    }
    points.clear();

    complete = false;
    Run([&] {
        EqualIntervalChartPoints(stats, point);
        complete = true;
    });
    if (consistent && complete) {
        // The bars' areas, heights times the nominal width h, add up to 1.
        if (points.size() != static_cast<std::size_t>(3 * k + 1)) {
            Fail("an equal-interval chart without 3k + 1 points");
        }
        const Extended h = (static_cast<Extended>(x(n)) - x(1)) / k;
        Extended area = 0;
        bool precise = FullPrecision(h);
        for (std::int32_t j = 0; j < k; ++j) {
            const double height = points[static_cast<std::size_t>(3 * j + 1)].y;
            precise = precise && FullPrecision(height);
            area += height * h;
        }
        if (precise && !Near(area, 1, 1e-12L)) {
            Fail("equal-interval bars whose areas do not add up to 1");
        }
    }
    points.clear();

    complete = false;
    Run([&] {
        EqualProbabilityChartPoints(stats, point);
        complete = true;
    });
    if (consistent && complete) {
        // Every bar's area is the share of the sample its group holds, whatever its width, and
        // the areas add up to 1.
        if (points.size() != static_cast<std::size_t>(3 * k + 1)) {
            Fail("an equal-probability chart without 3k + 1 points");
        }
        Extended area = 0;
        bool precise = true;
        for (std::int32_t j = 0; j < k; ++j) {
            const ChartPoint& left = points[static_cast<std::size_t>(3 * j + 1)];
            const ChartPoint& right = points[static_cast<std::size_t>(3 * j + 2)];
            const Extended width = static_cast<Extended>(right.x) - left.x;
            if (FullPrecision(width) && FullPrecision(left.y)) {
                if (!Near(left.y * width, static_cast<Extended>(group(j + 1)) / n, 1e-12L)) {
                    Fail("an equal-probability bar whose area is not its group's share");
                }
            } else {
                precise = false;
            }
            area += left.y * width;
        }
        if (precise && !Near(area, 1, 1e-12L)) {
            Fail("equal-probability bars whose areas do not add up to 1");
        }
    }
    points.clear();

    complete = false;
    Run([&] {
        EqualIntervalTableRows(stats, cell);
        complete = true;
    });
    if (consistent && complete) {
        // Every value is counted once: the Vj add up to n, and the p*j, each rounded to two
        // decimals, to 1 within their rounding.
        Extended total = 0;
        Extended shares = 0;
        if (cells.size() != static_cast<std::size_t>(7 * (k + 1))) {
            Fail("an equal-interval table without k + 1 rows of 7 cells");
        }
        for (int j = 1; j <= k; ++j) {
            total += StrToFloat(text(j, 4));
            shares += StrToFloat(text(j, 5));
            if (!ShowsEveryNonZero(text(j, 4), text(j, 3), text(j, 5), text(j, 6))) {
                Fail("an equal-interval hj, p*j or f*j that reads as 0 for a value that is not");
            }
        }
        if (total != n) {
            Fail("equal-interval counts that do not add up to n");
        }
        if (std::fabs(shares - 1) > 0.005L * k + 1e-15L) {
            Fail("equal-interval shares that do not add up to 1");
        }
    }
    cells.clear();

    complete = false;
    Run([&] {
        EqualProbabilityTableRows(stats, cell);
        complete = true;
    });
    if (consistent && complete) {
        // Every row counts the values its group holds, written with one decimal, and their
        // share of the sample, the shares adding up to 1 within their rounding.
        if (cells.size() != static_cast<std::size_t>(7 * (k + 1))) {
            Fail("an equal-probability table without k + 1 rows of 7 cells");
        }
        Extended shares = 0;
        for (int j = 1; j <= k; ++j) {
            // A share that two decimals would show as 0,00 is written with its own digits.
            const std::string share = ShareText(group(j), n, 2);
            const bool shareAsWritten =
                ReadsAsZero(share)
                    ? Near(StrToFloat(text(j, 5)), static_cast<Extended>(group(j)) / n, 5e-4L)
                    : text(j, 5) == share;
            if (text(j, 0) != std::to_string(j) || text(j, 4) != std::to_string(group(j)) + ",0" ||
                !shareAsWritten) {
                Fail("an equal-probability row whose j, Vj or p*j is not j, V, V / n");
            }
            if (!ShowsEveryNonZero(text(j, 4), text(j, 3), text(j, 5), text(j, 6))) {
                Fail("an equal-probability hj, p*j or f*j that reads as 0 for a value that is not");
            }
            shares += StrToFloat(text(j, 5));
        }
        if (std::fabs(shares - 1) > 0.005L * k + 1e-15L) {
            Fail("equal-probability shares that do not add up to 1");
        }
    }
    return 0;
}
