// SPDX-License-Identifier: MIT
// The numerical characteristics of the sample ("Числовые характеристики") and the confidence
// intervals for the mean, the variance and the standard deviation.
//
// Texts: n in decimal digits; values in the sample's own units (x(1), the mean, S, the
// quantiles, the mode, the interval ends) in fixed notation where it fits a value cell, else the
// general format, with 6 significant digits (ScaleText, EndTexts); moments and ratios in the
// general format with 6 significant digits; quantiles of t and χ² in the fixed format with 4 and
// 3 decimals (at most 6 significant digits, so every digit shown is a digit of the value).
#pragma once

#include "builder_output.h"
#include "conventions.h"
#include "grouped_sample.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <exception>
#include <optional>
#include <vector>

namespace pelor {

/// The levels the windows offer; any alpha strictly between 0 and 1 is accepted.
inline constexpr double SignificanceLevels[] = {0.1, 0.05, 0.01};
inline constexpr double DefaultSignificanceLevel = 0.05;

/// The mean and the central moments the characteristics table shows. The main window's running
/// sum of x(i)/n leaves noise in the last bits (ten values of 3 average to 2,9999999999999996),
/// which the shape figures magnify: here the sum is exact, so that a sample that is exactly
/// symmetric or exactly centred gives exactly 0 for its odd moments or its mean.
struct CentralMoments {
    Extended Mean = 0;              ///< x̄: the exact sum over n, rounded once to Extended
    Extended UnbiasedVariance = 0;  ///< S² = Σ(x − x̄)² / (n − 1)
    Extended StandardDeviation = 0; ///< S
    Extended M2 = 0;                ///< Σ(x − x̄)² / n
    Extended M3 = 0;                ///< Σ(x − x̄)³ / n
    Extended M4 = 0;                ///< Σ(x − x̄)⁴ / n
};

/// x̄ from the exact sum of x(1)..x(n) (never overflows: Extended holds 500 times the largest
/// double). Throws std::out_of_range for a sample size outside 1..500.
Extended ExactMean(const TSampleStats& stats);

/// The moments about ExactMean, their sums compensated. Throws EOverflow when the sum of
/// squares leaves the range of a double, as the main window's spread estimates do.
CentralMoments SampleMoments(const TSampleStats& stats);

/// The p-quantile of the sample by linear interpolation between order statistics (R's default,
/// type 7): h = (n − 1)·p + 1, Q = x(⌊h⌋) + (h − ⌊h⌋)·(x(⌊h⌋ + 1) − x(⌊h⌋)).
Extended SampleQuantile(const TSampleStats& stats, Extended p);

/// Q1 (upper = false) or Q3 as the median of the lower or upper half of the series, the
/// textbook rule for odd n leaving the median out of both halves: x(1)..x(⌊n/2⌋) and
/// x(⌈n/2⌉ + 1)..x(n). The median of an even count is the mean of its middle two.
Extended HalfQuartile(const TSampleStats& stats, bool upper);

/// The characteristics in the order of their table's rows.
enum class CharacteristicId {
    SampleSize,         ///< n
    Minimum,            ///< x(1)
    Maximum,            ///< x(n)
    Range,              ///< R = x(n) − x(1)
    Mean,               ///< x̄
    StandardDeviation,  ///< S
    Median,             ///< Me
    LowerQuartile,      ///< Q1
    UpperQuartile,      ///< Q3
    ModalInterval,      ///< Number, with its ends Low and High
    Mode,               ///< Mo of the interval series
    M2,                 ///< central moments
    M3,                 ///<
    M4,                 ///<
    Skewness,           ///< A = m3 / m2^(3/2)
    Kurtosis,           ///< E = m4 / m2² − 3
    Variation,          ///< V = S / x̄, in per cent
    StandardError,      ///< S / √n
    Level,              ///< α
    Confidence,         ///< γ = 1 − α
    StudentQuantile,    ///< t(1 − α/2; n − 1)
    MeanInterval,       ///< Low..High
    ChiSquareQuantiles, ///< χ²(α/2; n − 1) as Low, χ²(1 − α/2; n − 1) as High
    VarianceInterval,   ///< Low..High
    DeviationInterval,  ///< Low..High
};

/// Whether a characteristic has a value, or why not.
enum class CharacteristicState {
    Defined,
    AllValuesEqual, ///< x(1) = x(n): no spread to take a mode or a shape from
    NotPositive,    ///< V, for a sample not all of whose values are positive
};

struct Characteristic {
    CharacteristicId Id = CharacteristicId::SampleSize;
    CharacteristicState State = CharacteristicState::Defined;
    Extended Value = 0; ///< a single value
    Extended Low = 0;   ///< the lower end of an interval or of the pair of quantiles
    Extended High = 0;  ///< the upper end
    int Number = 0;     ///< the modal interval's number
};

/// What the characteristics table shows, as numbers. An error of an evaluation after the moments
/// (a quantile, a ratio out of range) ends the list: Items holds what was computed before it,
/// and Stopped the error.
struct CharacteristicsResult {
    double Alpha = DefaultSignificanceLevel;
    Conventions Choices; ///< the quartile rule; the note under the table names it when not default
    /// Set for the characteristics of grouped data (grouped_results.h): the table's title and
    /// note then say so and name the grouped rules.
    std::optional<GroupedKind> Grouped;
    /// An interval series of unequal widths, whose modal interval and mode are taken from the
    /// densities ni/hi in place of the frequencies: the note says so.
    bool ModeByDensity = false;
    std::vector<Characteristic> Items;
    std::exception_ptr Stopped;

    /// The item of that id, or nullptr when the computation stopped before it.
    const Characteristic* Find(CharacteristicId id) const;
};

/// The characteristics at level alpha. When all values are equal (x(1) = x(n)) the modal
/// interval, the mode, A and E are not defined; V only for a sample of positive values, where a
/// ratio to the mean means something. Throws std::invalid_argument for alpha outside (0, 1) and
/// the errors of SampleMoments.
CharacteristicsResult Characteristics(const TSampleStats& stats, double alpha,
                                      const Conventions& conventions = {});

/// Header row ("Характеристика", "Значение") and one name/value row per characteristic (a name
/// may spread over columns 0..3), then the note on quantiles once the list is complete. Of an
/// item not defined the value cell says why.
std::vector<TableRow> TableOf(const CharacteristicsResult& result);

/// The table of Characteristics(stats, alpha) row by row; the error that stopped the list is
/// raised after the rows computed before it.
void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const RowSink& row,
                              const Conventions& conventions = {});
void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell,
                              const Conventions& conventions = {});

} // namespace pelor
