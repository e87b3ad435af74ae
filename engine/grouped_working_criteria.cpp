// SPDX-License-Identifier: MIT
// The working of Pearson's and Kolmogorov's criteria on grouped data: the raw criteria's steps,
// on the intervals and the jumps of F* that grouped data gives. Pearson's criterion is formed on
// the intervals of the grouped equal-interval histogram (an interval series's own); Kolmogorov's
// D is sought at the jumps of a value series's F*, each value's frequency making its jump, or at
// the ends of an interval series's intervals, where alone its F* is known.
#include "grouped_results.h"
#include "grouped_working_parts.h"
#include "working_parts.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelor::grouped_working {

namespace {

working::CriterionSample CriterionSampleOf(const GroupedSample& sample,
                                           const Conventions& conventions) {
    working::CriterionSample criterion;
    criterion.SampleSize = sample.Total();
    criterion.GivenIntervals = sample.Kind == GroupedKind::Intervals;
    // The histogram is formed once, when a step first asks for it.
    auto histogram = std::make_shared<std::unique_ptr<GroupedHistogram>>();
    const auto formed = [histogram, &sample, conventions]() -> const GroupedHistogram& {
        if (!*histogram) {
            *histogram = std::make_unique<GroupedHistogram>(
                GroupedEqualIntervalHistogram(sample, conventions));
        }
        return **histogram;
    };
    criterion.Bounds = [formed] { return formed().Bounds; };
    criterion.Counts = [formed] {
        std::vector<double> counts{0};
        for (const GroupedBin& bin : formed().Bins) {
            counts.push_back(static_cast<double>(bin.Count));
        }
        return counts;
    };
    criterion.Jumps = [&sample](const LawFit& fit) {
        std::vector<working::CriterionJump> jumps;
        const auto n = static_cast<Extended>(sample.Total());
        std::int64_t below = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            const std::int64_t frequency = sample.Groups[i].Frequency;
            if (frequency == 0) {
                continue;
            }
            const double x = sample.Representative(i);
            jumps.push_back({below + 1, below + frequency, x, static_cast<Extended>(below) / n,
                             static_cast<Extended>(below + frequency) / n,
                             LawDistribution(fit, x)});
            below += frequency;
        }
        return jumps;
    };
    return criterion;
}

WorkingStep GroupedNote(const GroupedSample& sample, WorkingTopic topic) {
    WorkingStep step;
    step.What = "Критерий по сгруппированным данным";
    const bool intervals = sample.Kind == GroupedKind::Intervals;
    if (topic == WorkingTopic::Pearson) {
        step.Note = intervals
                        ? "интервалы критерия — заданные интервалы ряда с их частотами n_{j}; "
                          "параметры закона оценены по серединам интервалов"
                        : "интервалы критерия — интервалы равноинтервальной гистограммы, "
                          "построенной по значениям с их частотами";
    } else {
        step.Note = intervals ? "значения внутри интервалов неизвестны: F*(x) известна только на "
                                "концах интервалов, и D ищется на них"
                              : "F*(x) скачет в каждом значении x_{i} на n_{i} / n: разности "
                                "берутся по обе стороны каждого скачка";
    }
    return step;
}

template <typename Result, typename Steps>
WorkingSection CriterionSection(const GroupedSample& sample, WorkingTopic topic,
                                const Conventions& conventions, const std::function<Result()>& form,
                                Steps steps) {
    WorkingSection section{topic, GroupedTitle(topic), {}};
    section.Steps.push_back(GroupedNote(sample, topic));
    try {
        const Result result = form();
        steps(CriterionSampleOf(sample, conventions), result, section.Steps);
    } catch (const std::exception& error) {
        section.Steps.push_back(FailedStep("Критерий не вычислен", error));
    }
    return section;
}

} // namespace

WorkingSection PearsonSection(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                              const Conventions& conventions) {
    return CriterionSection<PearsonResult>(
        sample, WorkingTopic::Pearson, conventions,
        [&] { return GroupedPearson(sample, law, alpha, conventions); }, &working::PearsonSteps);
}

WorkingSection KolmogorovSection(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                                 const Conventions& conventions) {
    return CriterionSection<KolmogorovResult>(
        sample, WorkingTopic::Kolmogorov, conventions,
        [&] { return GroupedKolmogorov(sample, law, alpha, conventions); },
        &working::KolmogorovSteps);
}

} // namespace pelor::grouped_working
