// SPDX-License-Identifier: MIT
#include "grouped_results.h"

#include <stdexcept>

namespace pelor {

GroupedEstimates GroupedEstimatesOf(const GroupedSample&) {
    throw std::logic_error("GroupedEstimatesOf: not built yet");
}

IntervalChoice GroupedIntervalCount(std::int64_t, const Conventions&) {
    throw std::logic_error("GroupedIntervalCount: not built yet");
}

GroupedHistogram GroupedEqualIntervalHistogram(const GroupedSample&, const Conventions&) {
    throw std::logic_error("GroupedEqualIntervalHistogram: not built yet");
}

GroupedHistogram GroupedEqualProbabilityHistogram(const GroupedSample&, const Conventions&) {
    throw std::logic_error("GroupedEqualProbabilityHistogram: not built yet");
}

std::vector<TableRow> TableOf(const GroupedHistogram&) {
    throw std::logic_error("TableOf: not built yet");
}

std::vector<ChartPoint> ChartPointsOf(const GroupedHistogram&) {
    throw std::logic_error("ChartPointsOf: not built yet");
}

GroupedDistribution GroupedDistributionOf(const GroupedSample&) {
    throw std::logic_error("GroupedDistributionOf: not built yet");
}

std::vector<TableRow> TableOf(const GroupedDistribution&) {
    throw std::logic_error("TableOf: not built yet");
}

std::vector<ChartPoint> ChartPointsOf(const GroupedDistribution&) {
    throw std::logic_error("ChartPointsOf: not built yet");
}

std::vector<TableRow> GroupsTable(const GroupedSample&) {
    throw std::logic_error("GroupsTable: not built yet");
}

std::string GroupedLimitsText(const GroupedSample&) {
    throw std::logic_error("GroupedLimitsText: not built yet");
}

CharacteristicsResult GroupedCharacteristics(const GroupedSample&, double, const Conventions&) {
    throw std::logic_error("GroupedCharacteristics: not built yet");
}

LawFit FitGroupedLaw(const GroupedSample&, TheoreticalLaw, const Conventions&) {
    throw std::logic_error("FitGroupedLaw: not built yet");
}

PearsonResult GroupedPearson(const GroupedSample&, TheoreticalLaw, double, const Conventions&) {
    throw std::logic_error("GroupedPearson: not built yet");
}

KolmogorovResult GroupedKolmogorov(const GroupedSample&, TheoreticalLaw, double,
                                   const Conventions&) {
    throw std::logic_error("GroupedKolmogorov: not built yet");
}

GoodnessOfFitResult GroupedGoodnessOfFit(const GroupedSample&, TheoreticalLaw, double,
                                         const Conventions&) {
    throw std::logic_error("GroupedGoodnessOfFit: not built yet");
}

} // namespace pelor
