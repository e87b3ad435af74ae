// SPDX-License-Identifier: MIT
#include "working.h"

#include <utility>

namespace pelor {

// The texts are taken by value and moved into the step, so a caller passing temporaries pays for
// no copy. Check stays None and Note and Rows stay empty; a caller that needs them sets them on
// the returned step.
WorkingStep EquationStep(std::string what, std::string formula, std::string substituted,
                         std::string result, std::vector<WorkingNumber> numbers) {
    WorkingStep step;
    step.What = std::move(what);
    step.Formula = std::move(formula);
    step.Substituted = std::move(substituted);
    step.Result = std::move(result);
    step.Numbers = std::move(numbers);
    return step;
}

std::string WorkingTitle(WorkingTopic topic) {
    switch (topic) {
    case WorkingTopic::Estimates:
        return "Точечные оценки";
    case WorkingTopic::Intervals:
        return "Интервалы и гистограммы";
    case WorkingTopic::DistributionFunction:
        return "Функция распределения";
    case WorkingTopic::Characteristics:
        return "Числовые характеристики";
    case WorkingTopic::Pearson:
        return "Критерий Пирсона";
    case WorkingTopic::Kolmogorov:
        return "Критерий Колмогорова";
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

std::string WorkingCheckText(WorkingCheck check) {
    switch (check) {
    case WorkingCheck::None:
        return {};
    case WorkingCheck::Holds:
        return "Контроль выполнен";
    case WorkingCheck::Fails:
        return "Контроль не выполнен";
    }
    return {};
}

// Arguments that a topic does not use are ignored: the estimates and the distribution function
// depend on the sample alone, and the characteristics do not look at the law. The conventions
// should be the ones the sample was loaded under, because stats already holds k and M chosen by
// them.
WorkingSection TopicWorking(const TSampleStats& stats, WorkingTopic topic, TheoreticalLaw law,
                            double alpha, const Conventions& conventions) {
    switch (topic) {
    case WorkingTopic::Estimates:
        return EstimatesWorking(stats);
    case WorkingTopic::Intervals:
        return IntervalsWorking(stats, conventions);
    case WorkingTopic::DistributionFunction:
        return DistributionFunctionWorking(stats);
    case WorkingTopic::Characteristics:
        return CharacteristicsWorking(stats, alpha, conventions);
    case WorkingTopic::Pearson:
        return PearsonWorking(stats, law, alpha, conventions);
    case WorkingTopic::Kolmogorov:
        return KolmogorovWorking(stats, law, alpha, conventions);
    }
    return {};
}

std::vector<WorkingSection> SolutionWorking(const TSampleStats& stats, TheoreticalLaw law,
                                            double alpha, const Conventions& conventions) {
    std::vector<WorkingSection> sections;
    // The order comes from WorkingTopics, not from the enum. A new topic has to be added to that
    // array to appear here, and to the switches in TopicWorking and WorkingTitle, which otherwise
    // return an empty section and an empty title for it.
    for (WorkingTopic topic : WorkingTopics) {
        sections.push_back(TopicWorking(stats, topic, law, alpha, conventions));
    }
    return sections;
}

} // namespace pelor
