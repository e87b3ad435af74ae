// SPDX-License-Identifier: MIT
// The sample state shared by every view, the compute that fills it, and the point estimates.
#pragma once

#include "conventions.h"
#include "number_texts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// Largest sample the program takes; the capacity of SortedValues.
inline constexpr std::int32_t MaxSampleSize = 500;
/// Smallest sample the program takes.
inline constexpr std::int32_t MinSampleSize = 3;

/// The one record of sample state. Everything is zero until the first compute.
struct TSampleStats {
    std::int32_t SampleSize = 0;                          ///< n
    std::array<double, MaxSampleSize + 1> SortedValues{}; ///< entries 1..500; entry 0 unused
    std::int32_t IntervalCount = 0;                       ///< k, both histograms
    std::int32_t ValuesPerInterval = 0;                   ///< M, equal-probability histogram
};

struct IntervalChoice {
    std::int32_t IntervalCount;
    std::int32_t ValuesPerInterval;
};

/// k and M for a sample of n values (3..500). Throws std::out_of_range for any other n.
IntervalChoice ChooseIntervalCount(std::int32_t n);

/// k and M under a choice of the interval rule: the course's rule, Sturges' k or a typed k (held
/// to n at most). M = the whole number nearest n / k, a half to the even one, as the course's rule
/// takes it, and ⌊n / k⌋ where that would leave the last interval of the equal-probability
/// histogram without a value. Throws std::out_of_range for n outside 3..500 and for a typed k
/// outside MinTypedIntervals..MaxTypedIntervals.
IntervalChoice ChooseIntervalCount(std::int32_t n, const Conventions& conventions);

/// k and M by the same rules for a sample of any size n ≥ 3, as a grouped sample's total (up to
/// 10^15) gives it: M then needs 64 bits. For n in 3..500 it is ChooseIntervalCount's choice.
/// Throws std::out_of_range for n below 3 and for a typed k outside
/// MinTypedIntervals..MaxTypedIntervals.
struct WideIntervalChoice {
    std::int32_t IntervalCount;
    std::int64_t ValuesPerInterval;
};
WideIntervalChoice ChooseWideIntervalCount(std::int64_t n, const Conventions& conventions);

/// Sets IntervalCount and ValuesPerInterval of a loaded sample by the conventions' rule.
void ApplyIntervalRule(TSampleStats& stats, const Conventions& conventions);

/// Sets SampleSize, IntervalCount and ValuesPerInterval for n, reads texts[0..n-1] (texts[0] is
/// grid row 1) into SortedValues[1..n] and sorts them. Throws EConvertError for a text that is not
/// a number and EOverflow for a value beyond a double; when failedRow is given it receives the
/// 1-based row of that text, and SortedValues[1..row-1] hold the values read before it, unsorted.
/// A row beyond the end of texts reads as an empty cell. Throws std::out_of_range, changing
/// nothing, for n outside 3..500.
/// k and M follow the conventions' interval rule.
void LoadSample(TSampleStats& stats, std::int32_t n, const std::vector<std::string>& texts,
                std::int32_t* failedRow = nullptr, const Conventions& conventions = {});

/// The text of row `row` (1..n) for LoadSample; the view need hold only until the next call.
using RowText = std::function<std::string_view(std::int32_t row)>;

/// As LoadSample above, reading row i from textOfRow(i) where the caller keeps it, so that a text
/// of any length is parsed without a copy.
void LoadSample(TSampleStats& stats, std::int32_t n, const RowText& textOfRow,
                std::int32_t* failedRow = nullptr, const Conventions& conventions = {});

/// The mean: the running sum of x(i)/n, rounded to double after every addition. Throws EOverflow
/// when a running sum rounds beyond the largest double (values near it), and std::out_of_range
/// when SampleSize is outside 3..500.
double SampleMean(const TSampleStats& stats);

struct SampleSpreadResult {
    Extended UnbiasedVariance;  ///< S0^2
    Extended BiasedVariance;    ///< S^2
    Extended StandardDeviation; ///< S0
};

/// The three spread estimates around mean. Throws EOverflow when the sum of squares leaves
/// the range of a double, and std::out_of_range when SampleSize is outside 3..500.
SampleSpreadResult SampleSpread(const TSampleStats& stats, double mean);

/// An estimate as the main window shows it: general format, four significant digits.
std::string EstimateText(Extended value);

} // namespace pelor
