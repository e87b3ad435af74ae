// SPDX-License-Identifier: MIT
// The parts of the grouped data's working (grouped_working.h), a topic each, and the small
// texts they share. Internal to the engine.
#pragma once

#include "grouped_working.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace pelor::grouped_working {

/// An exact whole number wider than 64 bits: the sums of the method of products, Σ ni·ui² with
/// n up to 10^15 and |ui| up to 10^4, stay exact in it.
__extension__ typedef __int128 Whole;

/// Decimal digits of a count or a whole sum, "-" before a negative one.
std::string WholeText(Whole value);

/// The topic's title, said to be of grouped data: "Точечные оценки по сгруппированным данным".
std::string GroupedTitle(WorkingTopic topic);

/// A table of the groups is shown whole up to this many rows; a longer one shows its first and
/// last RowsAtEachEnd rows with a row of "…" between, and its sums over all of them.
inline constexpr std::size_t WholeTableRows = 20;
inline constexpr std::size_t RowsAtEachEnd = 5;

/// The rows (from 0) of a table of `count` rows that are shown.
std::vector<std::size_t> ShownRows(std::size_t count);

/// The rows `row(i)` of the shown rows of `count`, a row of `width` "…" at the gap, after
/// `rows`' header.
void AddShownRows(std::vector<std::vector<std::string>>& rows, std::size_t count, std::size_t width,
                  const std::function<std::vector<std::string>(std::size_t)>& row);

/// "показаны первые и последние 5 строк из 40; …" for a table cut short, else empty.
std::string ElidedNote(std::size_t count);

/// The terms of a sum over `count` groups as ElidedTerms writes them, term(i) from 0.
std::string GroupTerms(std::size_t count, const std::function<std::string(std::size_t)>& term);

/// "; показаны первые три и последние два слагаемых из 40" for a sum of more than five terms.
std::string ElidedSumNote(std::size_t count);

/// A section that holds the step saying why the topic could not be worked.
WorkingStep FailedStep(std::string what, const std::exception& error);

WorkingSection EstimatesSection(const GroupedSample& sample);
WorkingSection IntervalsSection(const GroupedSample& sample, const Conventions& conventions);
WorkingSection DistributionSection(const GroupedSample& sample);
WorkingSection CharacteristicsSection(const GroupedSample& sample, double alpha,
                                      const Conventions& conventions);
WorkingSection PearsonSection(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                              const Conventions& conventions);
WorkingSection KolmogorovSection(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                                 const Conventions& conventions);

} // namespace pelor::grouped_working
