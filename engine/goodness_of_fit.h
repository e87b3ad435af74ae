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
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

namespace pelor {

/// Kolmogorov's limiting distribution K(λ) = 1 − 2·Σ (−1)^(k−1)·exp(−2k²λ²); 0 for λ ≤ 0.
Extended KolmogorovDistribution(Extended lambda);

/// 1 − K(λ) = 2·Σ (−1)^(k−1)·exp(−2k²λ²), summed as such for λ ≥ 1, so that a far tail keeps
/// its digits instead of reading 0 (1 − K(7) is about 5,5E-43); 1 for λ ≤ 0.
Extended KolmogorovTail(Extended lambda);

/// The λ with K(λ) = probability, for probability in (0, 1).
Extended KolmogorovQuantile(Extended probability);

/// Pearson's table from row firstRow: the header "j", "Aj", "Bj", "Vj", "pj", "n·pj",
/// "(Vj − n·pj)²/(n·pj)"; a row of the law's parameters; one row per group of intervals (j
/// reads "2" or, merged, "1–3"); then χ², the degrees of freedom, the critical value, the
/// p-value and the verdict as name/value rows (name in column 0, value in column 4). A law
/// that cannot be fitted or an all-equal sample give a message row instead of all that; too few
/// groups for a degree of freedom give the groups without their terms (and without the last
/// header), then only the reason: no statistic, r, critical value or p-value. Returns the row
/// after the last one delivered.
int PearsonTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                     const CellSink& cell, int firstRow = 0);

/// Kolmogorov's rows from row firstRow: a title row, D, the x where it is reached, λ, λкр, the
/// p-value, the verdict and the note on estimated parameters. Returns the row after the last.
int KolmogorovTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                        const CellSink& cell, int firstRow = 0);

/// The table of a law's item: Pearson's rows, an empty row, Kolmogorov's rows.
void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const CellSink& cell);

} // namespace pelor
