// SPDX-License-Identifier: MIT
// The working of the characteristics of grouped data: the raw characteristics' steps over the
// groups, each representative value with its frequency in every sum. The ordered values a
// quantile of a value series needs are found by the accumulated frequencies; an interval
// series's median and quartiles are interpolated within the interval holding them
// (Me = a + h·(n/2 − N)/nm), and its modal interval is one of its own intervals.
#include "failure_explanation.h"
#include "grouped_results.h"
#include "grouped_working_parts.h"
#include "working_parts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace pelor::grouped_working {

WorkingSection CharacteristicsSection(const GroupedSample& sample, double alpha,
                                      const Conventions& conventions) {
    WorkingSection section{
        WorkingTopic::Characteristics, GroupedTitle(WorkingTopic::Characteristics), {}};
    try {
        const CharacteristicsResult result = GroupedCharacteristics(sample, alpha, conventions);
        const bool intervals = sample.Kind == GroupedKind::Intervals;
        std::vector<std::int64_t> accumulated;
        std::int64_t sum = 0;
        for (const SampleGroup& group : sample.Groups) {
            sum += group.Frequency;
            accumulated.push_back(sum);
        }
        // The group holding the i-th ordered value, or the share n·p of an interval series.
        const auto holding = [&](Extended share) {
            const auto at = std::find_if(accumulated.begin(), accumulated.end(),
                                         [&](std::int64_t a) { return a > 0 && a >= share; });
            return static_cast<std::size_t>(std::min<std::ptrdiff_t>(
                at - accumulated.begin(), static_cast<std::ptrdiff_t>(accumulated.size()) - 1));
        };
        working::CharacteristicsSource source;
        source.SampleSize = sample.Total();
        source.Terms = static_cast<std::int64_t>(sample.Groups.size());
        source.TermValue = [&](std::int64_t i) {
            return sample.Representative(static_cast<std::size_t>(i - 1));
        };
        source.TermWeight = [&](std::int64_t i) {
            return sample.Groups[static_cast<std::size_t>(i - 1)].Frequency;
        };
        source.Weighted = true;
        source.Ordered = [&](std::int64_t i) {
            const auto at = std::lower_bound(accumulated.begin(), accumulated.end(), i);
            const auto group = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
                at - accumulated.begin(), static_cast<std::ptrdiff_t>(accumulated.size()) - 1));
            return sample.Representative(group);
        };
        source.Counts = [&] {
            std::vector<double> counts{0};
            if (intervals) {
                for (const SampleGroup& group : sample.Groups) {
                    counts.push_back(static_cast<double>(group.Frequency));
                }
                return counts;
            }
            for (const GroupedBin& bin : GroupedEqualIntervalHistogram(sample, conventions).Bins) {
                counts.push_back(static_cast<double>(bin.Count));
            }
            return counts;
        };
        const auto value = [&](CharacteristicId id) {
            const Characteristic* item = result.Find(id);
            return item != nullptr ? item->Value : Extended{0};
        };
        source.Moments.Mean = value(CharacteristicId::Mean);
        source.Moments.StandardDeviation = value(CharacteristicId::StandardDeviation);
        source.Moments.UnbiasedVariance =
            source.Moments.StandardDeviation * source.Moments.StandardDeviation;
        source.Moments.M2 = value(CharacteristicId::M2);
        source.Moments.M3 = value(CharacteristicId::M3);
        source.Moments.M4 = value(CharacteristicId::M4);
        source.Explain = [](const std::exception& error) { return ErrorExplanation(error); };
        if (intervals) {
            source.IntervalHolding = [&](Extended share) {
                const std::size_t g = holding(share);
                return working::CharacteristicsSource::Holding{
                    g + 1, sample.Groups[g].Low, sample.Groups[g].High,
                    accumulated[g] - sample.Groups[g].Frequency, sample.Groups[g].Frequency};
            };
            source.GivenIntervals = true;
        }
        section.Steps = working::CharacteristicsSteps(source, result);
    } catch (const std::exception& error) {
        section.Steps = {FailedStep("Числовые характеристики не вычислены", error)};
    }
    return section;
}

} // namespace pelor::grouped_working
