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
#include "number_texts.h"
#include "sample_stats.h"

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

/// Header row ("Характеристика", "Значение") and one row per characteristic: the name in
/// column 0 and the value in column 4, so that a name may spread over columns 0..3. When all
/// values are equal (x(1) = x(n)) the characteristics that do not exist say so in their value
/// cell; V is written only for a sample of positive values, where a ratio to the mean means
/// something. Throws std::invalid_argument for alpha outside (0, 1) and the errors of
/// SampleMoments.
void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell);

/// Column of the value cell in the rows of the characteristics and criteria tables.
inline constexpr int SummaryValueColumn = 4;

} // namespace pelor
