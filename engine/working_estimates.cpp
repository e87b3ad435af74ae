// SPDX-License-Identifier: MIT
#include "working.h"

namespace pelor {

// Not yet worked out: a heading only.
WorkingSection EstimatesWorking(const TSampleStats&) {
    return {WorkingTopic::Estimates, WorkingTitle(WorkingTopic::Estimates), {}};
}

WorkingSection IntervalsWorking(const TSampleStats&) {
    return {WorkingTopic::Intervals, WorkingTitle(WorkingTopic::Intervals), {}};
}

WorkingSection DistributionFunctionWorking(const TSampleStats&) {
    return {
        WorkingTopic::DistributionFunction, WorkingTitle(WorkingTopic::DistributionFunction), {}};
}

std::vector<std::vector<std::string>> WorkingLegend() {
    return {{"Обозначение", "Смысл"}};
}

} // namespace pelor
