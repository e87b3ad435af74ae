// SPDX-License-Identifier: MIT
// The working of the results of grouped data (grouped_results.h), topic by topic, in the same
// typed steps as the raw sample's working (working.h), so that every view draws it alike.
//
// The estimates are worked by the method of products: a false zero C (the representative value
// of the greatest frequency) and the step h give the conditional variants ui = (xi − C)/h, then
// M1* = Σ ni·ui / n and M2* = Σ ni·ui² / n, x̄ = M1*·h + C and S² = (M2* − M1*²)·h², with the
// control Σ ni·(ui + 1)² = Σ ni·ui² + 2·Σ ni·ui + n. Where the representative values are not
// equally spaced the method does not apply, and the estimates are worked by their definitions.
#pragma once

#include "conventions.h"
#include "grouped_sample.h"
#include "theoretical_laws.h"
#include "working.h"

#include <string>
#include <vector>

namespace pelor {

/// The working of one topic of a checked grouped sample: WorkingTopic::Estimates by the method of
/// products; Intervals on the histogram of GroupedEqualIntervalHistogram (and the
/// equal-probability one of a value series); DistributionFunction as F* or the ogive;
/// Characteristics by the grouped formulas; Pearson and Kolmogorov as GroupedPearson and
/// GroupedKolmogorov form them. Never throws for a checked sample: an error of a result is a
/// step that says so. Each section's title says "по сгруппированным данным".
WorkingSection GroupedTopicWorking(const GroupedSample& sample, WorkingTopic topic,
                                   TheoreticalLaw law, double alpha,
                                   const Conventions& conventions = {});

/// Every topic in the order of WorkingTopics.
std::vector<WorkingSection> GroupedSolutionWorking(const GroupedSample& sample, TheoreticalLaw law,
                                                   double alpha,
                                                   const Conventions& conventions = {});

/// The legend of the grouped working: WorkingLegend's rows, then the symbols only grouped data
/// uses (n_{i}, C, u_{i}, M^{*}_{1}, M^{*}_{2}, N_{m−1}, a_{m}, h_{m}). Rows of (symbol markup,
/// meaning).
std::vector<std::vector<std::string>> GroupedWorkingLegend();

/// The report's "Выводы" of grouped data, as Conclusions (working.h) says them for a raw sample,
/// each marked as found from grouped data.
std::vector<std::string> GroupedConclusions(const GroupedSample& sample, TheoreticalLaw law,
                                            double alpha, const Conventions& conventions = {});

} // namespace pelor
