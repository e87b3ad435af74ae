// SPDX-License-Identifier: MIT
// The parts of the grouped data's working (grouped_working.h), a topic each, and the small
// texts they share. Internal to the engine.
#pragma once

#include "grouped_working.h"

#include <cstdint>
#include <exception>
#include <string>

namespace pelor::grouped_working {

/// An exact whole number wider than 64 bits: the sums of the method of products, Σ ni·ui² with
/// n up to 10^15 and |ui| up to 10^4, stay exact in it.
__extension__ typedef __int128 Whole;

/// Decimal digits of a count or a whole sum, "-" before a negative one.
std::string WholeText(Whole value);

/// The topic's title, said to be of grouped data: "Точечные оценки по сгруппированным данным".
std::string GroupedTitle(WorkingTopic topic);

/// A section that holds the step saying why the topic could not be worked.
WorkingStep FailedStep(std::string what, const std::exception& error);

WorkingSection EstimatesSection(const GroupedSample& sample);

} // namespace pelor::grouped_working
