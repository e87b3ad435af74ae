// SPDX-License-Identifier: MIT
// What the program computes from a grouped sample (grouped_sample.h), as typed values first and
// then as the texts of their tables, in the same formats as the raw sample's tables.
//
// The rules, each named where it is used:
// - n = Σ ni. An interval's values are all taken at its midpoint (the grouped formulas):
//   x̄ = Σ xi·ni / n, S²ₒ = Σ (xi − x̄)²·ni / (n − 1), S² = Σ (xi − x̄)²·ni / n, Sₒ = √S²ₒ.
// - A value series is the raw sample with each value repeated ni times: its distribution
//   function is the exact one, its histograms follow the raw sample's rules (k by the
//   conventions' rule for n = Σ ni, extended beyond 500 values by the same formulas; values on an
//   inner boundary count half to each side), and for a total of at most 500 every table reads as
//   the raw sample's table of the expanded values does.
// - An interval series keeps its own intervals: the histogram is drawn on them, the distribution
//   function is replaced by the accumulated relative frequencies at the interval ends (the
//   ogive, a broken line), the median and quartiles come from the interval holding them by linear
//   interpolation (Me = a + h·(n/2 − Nacc)/nm), the mode by the modal-interval formula, Pearson's
//   criterion is formed on the given intervals and Kolmogorov's D is sought at the interval ends.
//   What an interval series cannot give (the values themselves, their variational series, the
//   equal-probability histogram) is said in words.
#pragma once

#include "builder_output.h"
#include "characteristics.h"
#include "conventions.h"
#include "goodness_of_fit.h"
#include "grouped_sample.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelor {

/// The four point estimates by the grouped formulas, and n.
struct GroupedEstimates {
    std::int64_t SampleSize = 0;    ///< n = Σ ni
    Extended Mean = 0;              ///< x̄
    Extended UnbiasedVariance = 0;  ///< S²ₒ
    Extended BiasedVariance = 0;    ///< S²
    Extended StandardDeviation = 0; ///< Sₒ
};

/// The estimates of a checked sample. Throws EOverflow when a sum leaves the range of a double,
/// as the raw estimates do.
GroupedEstimates GroupedEstimatesOf(const GroupedSample& sample);

/// k and M for a value series of n = Σ ni values under the conventions' interval rule, by the
/// formulas ChooseIntervalCount uses, for any n ≥ 3. An interval series has its own k.
/// M beyond 2^31 − 1 (a total above some 6·10^10) is held to 2^31 − 1 here: the exact M is
/// ChooseWideIntervalCount's (sample_stats.h) and GroupedHistogram::ExactValuesPerInterval.
/// Throws std::out_of_range for n below 3 and for a typed k outside 2..99.
IntervalChoice GroupedIntervalCount(std::int64_t n, const Conventions& conventions);

/// One interval of a grouped histogram.
struct GroupedBin {
    double Low = 0;        ///< Aj as the table shows it
    double High = 0;       ///< Bj
    Extended Width = 0;    ///< hj as the table shows it
    Extended Count = 0;    ///< Vj (half counts included for a value series)
    Extended Relative = 0; ///< p*j = Vj / n
    Extended Density = 0;  ///< f*j = Vj / (n·hj)
};

/// A histogram of grouped data. When it cannot be formed (all values equal, an interval of
/// width 0, an interval series asked for its equal-probability histogram) NotApplicable says why
/// in Russian, and Bins holds the intervals formed before that, if any.
struct GroupedHistogram {
    GroupedKind Kind = GroupedKind::Values;
    bool EqualProbability = false;
    std::string NotApplicable;
    std::int64_t SampleSize = 0;
    std::int32_t IntervalCount = 0;          ///< k
    std::int32_t ValuesPerInterval = 0;      ///< M, for the equal-probability histogram
    std::int64_t ExactValuesPerInterval = 0; ///< M in full (the one above is held to 2^31 − 1)
    /// The counting boundaries A(0)..A(k) (for an interval series, the given ends).
    std::vector<double> Bounds;
    std::vector<GroupedBin> Bins;
};

/// The equal-interval histogram: an interval series's own intervals, a value series's by the raw
/// rule on its weighted values.
GroupedHistogram GroupedEqualIntervalHistogram(const GroupedSample& sample,
                                               const Conventions& conventions = {});
/// The equal-probability histogram of a value series by the raw rule (groups of M of the
/// ordered values); for an interval series NotApplicable.
GroupedHistogram GroupedEqualProbabilityHistogram(const GroupedSample& sample,
                                                  const Conventions& conventions = {});

/// The header row ("j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j", as the raw tables) and one row of
/// cells per interval, in the raw tables' formats; then, when NotApplicable is set, a Note row
/// with it.
std::vector<TableRow> TableOf(const GroupedHistogram& histogram);

/// The points outlining the bars, as the raw histograms' charts deliver them (3k + 1 points);
/// none when NotApplicable is set.
std::vector<ChartPoint> ChartPointsOf(const GroupedHistogram& histogram);

/// The empirical distribution function of a value series (exact: F*(x) = the frequencies of the
/// values below x, over n) or the ogive of an interval series (F* at each interval end).
struct GroupedDistributionPoint {
    double X = 0;
    /// The frequencies up to X: of the values not above X (value series, so that Relative is
    /// F*(X + 0)), or of the intervals ending at X or before (ogive)
    std::int64_t Accumulated = 0;
    Extended Relative = 0; ///< Accumulated / n
};

struct GroupedDistribution {
    GroupedKind Kind = GroupedKind::Values;
    std::int64_t SampleSize = 0;
    /// Value series: each value with the F* just right of it (F*(x + 0)); interval series: a1
    /// with 0, then each bi with its accumulated relative frequency.
    std::vector<GroupedDistributionPoint> Points;
};

GroupedDistribution GroupedDistributionOf(const GroupedSample& sample);

/// Value series: the raw distribution-function table's layout and texts ("     X",
/// "     F*(x)", "<x1", …, ">xk"). Interval series: "x", "Накопленная частота", "F*(x)" and a row
/// per interval end.
std::vector<TableRow> TableOf(const GroupedDistribution& distribution);

/// Value series: the step chart's points as the raw builder gives them (2m + 2 points, with the
/// same margins); interval series: the ogive's broken line through (a1, 0), (b1, F1), ….
/// Throws EOverflow when a margin leaves the range of a double, as the raw builder does.
std::vector<ChartPoint> ChartPointsOf(const GroupedDistribution& distribution);

/// The groups as the statistical series ("Статистический ряд"): header "j", "xj", "nj" (value
/// series) or "j", "aj", "bj", "nj" (interval series), then a row per group with
/// GroupFieldTexts.
std::vector<TableRow> GroupsTable(const GroupedSample& sample);

/// The sentence that says what grouped data cannot give, once, where the variational series
/// and the equal-probability histogram of an interval series would stand: empty for a value
/// series, whose statistical series is its variational series with the frequencies.
std::string GroupedLimitsText(const GroupedSample& sample);

/// The characteristics of grouped data: the same items and ids as the raw sample's (its
/// CharacteristicsResult with Grouped set, so that its table says "по сгруппированным данным"
/// and the grouped rules of its quantiles and mode in the note). x(1) and x(n) of an interval
/// series are a1 and bk.
CharacteristicsResult GroupedCharacteristics(const GroupedSample& sample, double alpha,
                                             const Conventions& conventions = {});

/// The law fitted to grouped data by the method of moments (x̄ and S of GroupedEstimatesOf), by
/// the rules of FitLaw.
LawFit FitGroupedLaw(const GroupedSample& sample, TheoreticalLaw law,
                     const Conventions& conventions = {});

/// Pearson's criterion on the intervals of GroupedEqualIntervalHistogram (an interval series's
/// own), merged by the conventions; Kolmogorov's at the jumps of a value series's F* or at the
/// interval ends of an interval series. Grouped is set in both results, and the tables say how D
/// was sought.
PearsonResult GroupedPearson(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                             const Conventions& conventions = {});
KolmogorovResult GroupedKolmogorov(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                                   const Conventions& conventions = {});

/// Both criteria; the criteria for estimated parameters (Lilliefors, Monte Carlo, Shapiro–Wilk)
/// need the values themselves and are NotApplicable, said so.
GoodnessOfFitResult GroupedGoodnessOfFit(const GroupedSample& sample, TheoreticalLaw law,
                                         double alpha, const Conventions& conventions = {});

} // namespace pelor
