// SPDX-License-Identifier: MIT
#include "grouped_sample.h"

#include <stdexcept>

namespace pelor {

std::int64_t GroupedSample::Total() const {
    std::int64_t total = 0;
    for (const SampleGroup& group : Groups) {
        total += group.Frequency;
    }
    return total;
}

double GroupedSample::Representative(std::size_t group) const {
    const SampleGroup& g = Groups.at(group);
    return Kind == GroupedKind::Values ? g.Low : g.Low / 2 + g.High / 2;
}

GroupedSample GroupsOfFields(const std::vector<std::vector<std::string>>&) {
    throw std::logic_error("GroupsOfFields: not built yet");
}

void CheckGroups(const GroupedSample&) {
    throw std::logic_error("CheckGroups: not built yet");
}

std::vector<std::string> GroupFieldTexts(const GroupedSample&, std::size_t) {
    throw std::logic_error("GroupFieldTexts: not built yet");
}

} // namespace pelor
