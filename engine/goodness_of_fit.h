// SPDX-License-Identifier: MIT
// Pearson's χ² criterion and Kolmogorov's criterion for a normal, a uniform and an exponential
// law whose parameters are estimated from the sample.
//
// Pearson's table starts from the intervals of the equal-interval histogram with their counts
// (half-counts included, as its table shows them) and the counting boundaries; the outer
// intervals reach to the edges of the law's support. Merging rule (the textbook one): going
// from the left, neighbouring intervals are joined until the group's n·pj reaches 5; a last
// group still below 5 joins the group before it. Degrees of freedom r = l − 1 − s for l groups
// and s estimated parameters; the criterion needs r ≥ 1. The law is rejected at level α when
// χ² ≥ χ²кр(α; r), the (1 − α)-quantile of χ² with r degrees of freedom.
//
// Kolmogorov's criterion: D = max |F*(x) − F(x)| over both sides of every jump of F*,
// λ = D·√n, compared with the (1 − α)-quantile of Kolmogorov's limiting distribution K; the
// p-value is 1 − K(λ), exact to its last digit shown: R's ks.test(exact = FALSE) keeps a single
// term of the series for λ < 1 and may differ in the fourth digit. The parameters come from the
// same sample, so the test is approximate.
//
// Texts: counts as whole numbers, or all with one decimal when a half count occurs among them;
// pj, D, λ, λкр and χ²кр in the fixed format with 4 decimals, n·pj with 2 (at most 6 significant
// digits, all of them the value's own); the boundaries of one table at one precision (EndTexts);
// χ² and its terms in the general format with 6 digits; p-values in the general format with 4.
#pragma once

#include "builder_output.h"
#include "characteristics.h"
#include "conventions.h"
#include "estimated_fit_criteria.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <optional>
#include <string>
#include <vector>

namespace pelor {

/// Kolmogorov's limiting distribution K(λ) = 1 − 2·Σ (−1)^(k−1)·exp(−2k²λ²); 0 for λ ≤ 0.
Extended KolmogorovDistribution(Extended lambda);

/// 1 − K(λ) = 2·Σ (−1)^(k−1)·exp(−2k²λ²), summed as such for λ ≥ 1, so that a far tail keeps
/// its digits instead of reading 0 (1 − K(7) is about 5,5E-43); 1 for λ ≤ 0.
Extended KolmogorovTail(Extended lambda);

/// The λ with K(λ) = probability, for probability in (0, 1).
Extended KolmogorovQuantile(Extended probability);

/// F at the right end of interval j of Pearson's k counting intervals, bounds[j] that end: 0 for
/// j ≤ 0 and 1 for j ≥ k, the outer intervals reaching to the edges of the law's support.
Extended IntervalEndDistribution(const LawFit& fit, const std::vector<double>& bounds, int k,
                                 int j);

/// A group of neighbouring intervals of the histogram in Pearson's table.
struct PearsonGroup {
    int First = 0; ///< the first interval joined, counted from 1
    int Last = 0;  ///< the last one
    /// Aj and Bj. An outer end at the edge of the law's support (not the uniform law's a and b)
    /// is that edge: −∞ or 0 below, +∞ above.
    Extended Lower = 0;
    Extended Upper = 0;
    bool LowerIsSupportEdge = false;
    bool UpperIsSupportEdge = false;
    Extended Count = 0;       ///< Vj, half counts included
    Extended Probability = 0; ///< pj
    Extended Expected = 0;    ///< n·pj
    Extended Term = 0;        ///< (Vj − n·pj)² / (n·pj)
};

/// Pearson's criterion as numbers.
struct PearsonResult {
    LawFit Fit;
    double Alpha = DefaultSignificanceLevel;
    /// Why the criterion cannot be formed for this sample and law (all values equal, the law
    /// not fitted), in Russian; empty when it can. Nothing below is computed then.
    std::string NotApplicable;
    Conventions Choices; ///< the conventions it was formed under; its title names those not default
    /// Set for the criterion of grouped data (grouped_results.h); its title then says so.
    std::optional<GroupedKind> Grouped;
    int Intervals = 0; ///< k, the histogram's intervals
    std::vector<PearsonGroup> Groups;
    int DegreesOfFreedom = 0; ///< r = l − 1 − s; below 1 when there are too few groups
    /// The statistic, its critical value, the p-value and the verdict: only when Decides().
    Extended ChiSquare = 0;
    Extended Critical = 0;
    Extended PValue = 0;
    bool Agrees = false;

    bool Decides() const { return NotApplicable.empty() && DegreesOfFreedom >= 1; }
};

/// Kolmogorov's criterion as numbers.
struct KolmogorovResult {
    LawFit Fit;
    double Alpha = DefaultSignificanceLevel;
    std::string NotApplicable; ///< as for Pearson's; nothing below is computed then
    Conventions Choices;       ///< as for Pearson's
    /// As for Pearson's; for an interval series D is sought at the interval ends, said so.
    std::optional<GroupedKind> Grouped;
    Extended D = 0;
    double At = 0; ///< the x where D is reached (the first, of equal gaps)
    Extended Lambda = 0;
    Extended Critical = 0;
    Extended PValue = 0;
    bool Agrees = false;
};

/// The criteria of one law: Pearson's, Kolmogorov's for a law given in advance, and those for
/// the parameters estimated from the sample (estimated_fit_criteria.h): Lilliefors' and
/// Shapiro–Wilk's for the normal law only (Normal), the Monte-Carlo one for every law.
struct GoodnessOfFitResult {
    PearsonResult Pearson;
    KolmogorovResult Kolmogorov;
    bool Normal = false;
    LillieforsResult Lilliefors;
    MonteCarloKolmogorovResult MonteCarlo;
    ShapiroWilkResult ShapiroWilk;
    std::string Fingerprint; ///< the sample's, which seeds the Monte-Carlo criterion
};

/// The criteria at level alpha. Throw std::invalid_argument for alpha outside (0, 1) and the
/// errors of FitLaw. The conventions choose the law's σ, Pearson's merging and Kolmogorov's
/// points; k is the stats' own (LoadSample or ApplyIntervalRule under the same conventions).
/// Merging by Vj or towards the smaller neighbour: the leftmost group whose figure (n·pj or Vj)
/// is below 5 joins its neighbour, the one with the smaller figure (the left one of equals) when
/// so chosen, until no group is below 5 or one is left. Kolmogorov's D at the interval ends is
/// the largest |F*(A(j)) − F(A(j))| over the boundaries of the equal-interval histogram, F* its
/// accumulated relative frequency.
PearsonResult PearsonCriterion(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                               const Conventions& conventions = {});
KolmogorovResult KolmogorovCriterion(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions = {});
GoodnessOfFitResult GoodnessOfFit(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                  const Conventions& conventions = {});

/// Pearson's table: the header "j", "Aj", "Bj", "Vj", "pj", "n·pj", "(Vj − n·pj)²/(n·pj)"; a
/// title; a row of the law's parameters; one row per group of intervals (j reads "2" or, merged,
/// "1–3"); then χ², the degrees of freedom, the critical value, the p-value and the verdict. A
/// criterion not applicable gives its reason instead of all that after the title; too few groups
/// for a degree of freedom give the groups without their terms (and without the last header),
/// then only the reason: no statistic, r, critical value or p-value.
std::vector<TableRow> TableOf(const PearsonResult& result);

/// Kolmogorov's rows: a title, D, the x where it is reached, λ, λкр, the p-value, the verdict
/// and the note on estimated parameters; or the title and the reason it does not apply.
std::vector<TableRow> TableOf(const KolmogorovResult& result);

/// The rows of the criteria for estimated parameters: each a title, its statistic, p-value,
/// verdict and a note on the method, or the title and the reason it does not apply.
std::vector<TableRow> TableOf(const LillieforsResult& result);
std::vector<TableRow> TableOf(const MonteCarloKolmogorovResult& result,
                              const std::string& fingerprint);
std::vector<TableRow> TableOf(const ShapiroWilkResult& result);

/// The table of a law's item: Pearson's rows, an empty row, Kolmogorov's rows; then a note that
/// these are for a law given in advance and, each after an empty row, Lilliefors' rows (normal
/// law), the Monte-Carlo rows and Shapiro–Wilk's rows (normal law).
std::vector<TableRow> TableOf(const GoodnessOfFitResult& result);

/// The tables above from row firstRow; they return the row after the last one delivered.
int PearsonTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                     const CellSink& cell, int firstRow = 0, const Conventions& conventions = {});
int KolmogorovTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                        const CellSink& cell, int firstRow = 0,
                        const Conventions& conventions = {});
void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const RowSink& row, const Conventions& conventions = {});
void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const CellSink& cell, const Conventions& conventions = {});

} // namespace pelor
