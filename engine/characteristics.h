// SPDX-License-Identifier: MIT
// The numerical characteristics of the sample ("Числовые характеристики") and the confidence
// intervals for the mean, the variance and the standard deviation.
//
// Texts: n in decimal digits; every value of the sample's scale, moment and ratio in the
// general format with 6 significant digits; quantiles of t and χ² in the fixed format with 4
// and 3 decimals (at most 6 significant digits, so every digit shown is a digit of the value).
#pragma once

#include "builder_output.h"
#include "number_texts.h"
#include "sample_stats.h"

namespace pelor {

/// The levels the windows offer; any alpha strictly between 0 and 1 is accepted.
inline constexpr double SignificanceLevels[] = {0.1, 0.05, 0.01};
inline constexpr double DefaultSignificanceLevel = 0.05;

/// The p-quantile of the sample by linear interpolation between order statistics (R's default,
/// type 7): h = (n − 1)·p + 1, Q = x(⌊h⌋) + (h − ⌊h⌋)·(x(⌊h⌋ + 1) − x(⌊h⌋)).
Extended SampleQuantile(const TSampleStats& stats, Extended p);

/// Header row ("Характеристика", "Значение") and one row per characteristic: the name in
/// column 0 and the value in column 4, so that a name may spread over columns 0..3. When all
/// values are equal the characteristics that do not exist say so in their value cell.
/// Throws std::invalid_argument for alpha outside (0, 1) and the errors of SampleMean and
/// SampleSpread.
void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell);

/// Column of the value cell in the rows of the characteristics and criteria tables.
inline constexpr int SummaryValueColumn = 4;

} // namespace pelor
