// SPDX-License-Identifier: MIT
#include "grouped_working.h"

#include <stdexcept>

namespace pelor {

WorkingSection GroupedTopicWorking(const GroupedSample&, WorkingTopic, TheoreticalLaw, double,
                                   const Conventions&) {
    throw std::logic_error("GroupedTopicWorking: not built yet");
}

std::vector<WorkingSection> GroupedSolutionWorking(const GroupedSample&, TheoreticalLaw, double,
                                                   const Conventions&) {
    throw std::logic_error("GroupedSolutionWorking: not built yet");
}

std::vector<std::string> GroupedConclusions(const GroupedSample&, TheoreticalLaw, double,
                                            const Conventions&) {
    throw std::logic_error("GroupedConclusions: not built yet");
}

} // namespace pelor
