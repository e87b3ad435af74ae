// SPDX-License-Identifier: MIT
#include "grouped_working.h"

#include "failure_explanation.h"
#include "grouped_working_parts.h"

#include <stdexcept>
#include <utility>

namespace pelor {

namespace grouped_working {

std::string WholeText(Whole value) {
    const bool negative = value < 0;
    // Digits of the magnitude, taken digit by digit from the negative side so that the most
    // negative value needs no negation.
    std::string digits;
    do {
        const auto digit = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    } while (value != 0);
    return negative ? "-" + digits : digits;
}

std::string GroupedTitle(WorkingTopic topic) {
    return WorkingTitle(topic) + " " + std::string(GroupedMark);
}

WorkingStep FailedStep(std::string what, const std::exception& error) {
    WorkingStep step;
    step.What = std::move(what);
    step.Note = ErrorExplanation(error);
    if (step.Note.empty()) {
        step.Note = error.what();
    }
    return step;
}

} // namespace grouped_working

WorkingSection GroupedTopicWorking(const GroupedSample& sample, WorkingTopic topic, TheoreticalLaw,
                                   double, const Conventions&) {
    switch (topic) {
    case WorkingTopic::Estimates:
        return grouped_working::EstimatesSection(sample);
    default:
        throw std::logic_error("GroupedTopicWorking: not built yet");
    }
}

std::vector<WorkingSection> GroupedSolutionWorking(const GroupedSample& sample, TheoreticalLaw law,
                                                   double alpha, const Conventions& conventions) {
    std::vector<WorkingSection> sections;
    for (WorkingTopic topic : WorkingTopics) {
        sections.push_back(GroupedTopicWorking(sample, topic, law, alpha, conventions));
    }
    return sections;
}

std::vector<std::string> GroupedConclusions(const GroupedSample&, TheoreticalLaw, double,
                                            const Conventions&) {
    throw std::logic_error("GroupedConclusions: not built yet");
}

} // namespace pelor
