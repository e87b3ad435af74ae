// SPDX-License-Identifier: MIT
// The characteristics and both criteria of grouped data, by the cores the raw sample's use
// (criteria_cores.h). Nothing here walks the n values one by one: n reaches 10^15, and every
// rule is taken over the groups and their accumulated frequencies.
#include "grouped_results.h"

#include "builder_cores.h"
#include "criteria_cores.h"
#include "float_checks.h"
#include "statistics_texts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelor {
namespace {

// The groups of positive frequency, which alone hold values: a group of frequency 0 adds nothing
// to a sum and is no order statistic.
struct HeldGroups {
    std::vector<std::size_t> Index;        // the group in the sample
    std::vector<double> Values;            // xi, or the interval's midpoint
    std::vector<std::int64_t> Frequencies; // ni
    std::vector<std::int64_t> Through;     // n1 + … + ni
    std::int64_t Total = 0;
};

HeldGroups HeldGroupsOf(const GroupedSample& sample) {
    HeldGroups held;
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        const std::int64_t frequency = sample.Groups[g].Frequency;
        if (frequency <= 0) {
            continue;
        }
        held.Total += frequency;
        held.Index.push_back(g);
        held.Values.push_back(sample.Representative(g));
        held.Frequencies.push_back(frequency);
        held.Through.push_back(held.Total);
    }
    // A sample that passed CheckGroups holds at least 3 values; without one nothing below has
    // an x(1) to read.
    if (held.Total <= 0) {
        throw std::invalid_argument("grouped sample without a value");
    }
    return held;
}

// The first held group whose accumulated frequency reaches `count`.
std::size_t GroupReaching(const HeldGroups& held, Extended count) {
    const auto at = std::lower_bound(
        held.Through.begin(), held.Through.end(), count,
        [](std::int64_t through, Extended c) { return static_cast<Extended>(through) < c; });
    return std::min(static_cast<std::size_t>(at - held.Through.begin()), held.Through.size() - 1);
}

// x(i) of a value series: the value whose accumulated frequency first reaches i.
core::OrderStatistic ValueOrder(const HeldGroups& held) {
    return [&held](std::int64_t i) -> Extended {
        return held.Values[GroupReaching(held, static_cast<Extended>(i))];
    };
}

// The p-quantile of an interval series (Гмурман's rule for the median, taken for the quartiles
// alike): the interval where the accumulated frequency first reaches n·p, and linear
// interpolation within it, Q = a + h·(n·p − Nнак)/nm, Nнак the frequencies before it. Where n·p
// falls exactly on an accumulated frequency, the interval that ends there is taken, so Q is its
// end b, as the ogive first reaches p there. Since n·p > Nнак, the interval's nm is positive.
Extended IntervalQuantile(const GroupedSample& sample, const HeldGroups& held, Extended p) {
    const Extended target = static_cast<Extended>(held.Total) * p;
    const std::size_t j = GroupReaching(held, target);
    const SampleGroup& group = sample.Groups[held.Index[j]];
    const auto before = static_cast<Extended>(held.Through[j] - held.Frequencies[j]);
    const Extended low = group.Low;
    const Extended width = static_cast<Extended>(group.High) - low;
    return low + width * (target - before) / static_cast<Extended>(held.Frequencies[j]);
}

// Whether the intervals have one width, to the rounding of their ends: 0,1..0,2 and 0,2..0,3
// are both 0,1 wide though their differences differ in the last bits.
bool EqualWidths(const GroupedSample& sample) {
    const SampleGroup& first = sample.Groups.front();
    const Extended width = static_cast<Extended>(first.High) - first.Low;
    return std::all_of(sample.Groups.begin(), sample.Groups.end(), [&](const SampleGroup& g) {
        const Extended w = static_cast<Extended>(g.High) - g.Low;
        const Extended ends = std::fabs(static_cast<Extended>(g.Low)) + std::fabs(g.High) +
                              std::fabs(static_cast<Extended>(first.Low)) + std::fabs(first.High);
        return std::fabs(w - width) <= 4 * DBL_EPSILON * ends;
    });
}

// An interval series's own intervals as counting boundaries and counts (entry 0 unused).
struct OwnIntervals {
    std::vector<double> Bounds;
    std::vector<Extended> Counts;
};

OwnIntervals OwnIntervalsOf(const GroupedSample& sample) {
    OwnIntervals own;
    own.Bounds.push_back(sample.Groups.front().Low);
    own.Counts.push_back(0);
    for (const SampleGroup& group : sample.Groups) {
        own.Bounds.push_back(group.High);
        own.Counts.push_back(static_cast<Extended>(group.Frequency));
    }
    return own;
}

// The counting boundaries and counts of a value series's equal-interval histogram
// (GroupedEqualIntervalHistogram), by the raw histogram's own steps (builder_cores.h) on the
// values held with their weights, so that an error of them is the raw sample's error too. The
// histogram's bins end where a density leaves a double; the counts need no density.
OwnIntervals CountingIntervalsOf(const HeldGroups& held, const Conventions& conventions) {
    const std::int32_t k = GroupedIntervalCount(held.Total, conventions).IntervalCount;
    const double first = held.Values.front();
    const double last = held.Values.back();
    const double h = builder::EqualIntervalWidth(first, last, k);
    bool strict = false;
    OwnIntervals own;
    own.Bounds = builder::EqualIntervalCountingBounds(k, first, last, h, &strict);
    const std::vector<Extended> weights(held.Frequencies.begin(), held.Frequencies.end());
    own.Counts =
        builder::EqualIntervalCounts(own.Bounds, strict, first, last, held.Values, weights);
    return own;
}

bool IsValueSeries(const GroupedSample& sample) {
    return sample.Kind == GroupedKind::Values;
}

// The conventions as a title names them: a value series's typed k held to n, as the raw
// sample's; an interval series has its own k, which no title names.
Conventions Applied(const GroupedSample& sample, std::int64_t n, const Conventions& conventions) {
    return IsValueSeries(sample)
               ? AsApplied(conventions, GroupedIntervalCount(n, conventions).IntervalCount)
               : conventions;
}

// x(1): the least value held, or a1.
double SmallestValue(const GroupedSample& sample, const HeldGroups& held) {
    return IsValueSeries(sample) ? held.Values.front() : sample.Groups.front().Low;
}

// Whether every value held is one and the same: a value series of one value held. An interval
// series always spreads over its intervals.
bool AllValuesEqual(const GroupedSample& sample, const HeldGroups& held) {
    return IsValueSeries(sample) && held.Values.size() == 1;
}

} // namespace

CharacteristicsResult GroupedCharacteristics(const GroupedSample& sample, double alpha,
                                             const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    CharacteristicsResult result;
    result.Alpha = alpha;
    result.Choices = conventions;
    result.Grouped = sample.Kind;
    const HeldGroups held = HeldGroupsOf(sample);
    const std::int64_t n = held.Total;
    const CentralMoments m = core::WeightedMoments(n, held.Values, held.Frequencies);
    const bool values = IsValueSeries(sample);
    const bool allEqual = AllValuesEqual(sample, held);
    core::CharacteristicsSource source;
    source.SampleSize = n;
    source.First = SmallestValue(sample, held);
    source.Last = values ? held.Values.back() : sample.Groups.back().High;
    // The midpoints of an interval series coincide only when one interval holds every value.
    source.Spreadless = held.Values.size() == 1;
    // An interval series from a1 ≥ 0 has values that are not negative and midpoints that are all
    // positive: its variation is the textbook's V, though a1 may be 0 itself.
    source.Positive = values ? source.First > 0 : source.First >= 0;
    const core::OrderStatistic order = ValueOrder(held);
    const bool halves = conventions.Quartiles == QuartileRule::Halves;
    source.Quantile = [&](CharacteristicId id) -> Extended {
        const Extended p = id == CharacteristicId::LowerQuartile   ? 0.25L
                           : id == CharacteristicId::UpperQuartile ? 0.75L
                                                                   : 0.5L;
        if (!values) {
            return IntervalQuantile(sample, held, p);
        }
        if (halves && id != CharacteristicId::Median) {
            return core::HalfQuartileOf(n, order, id == CharacteristicId::UpperQuartile);
        }
        return core::InterpolatedQuantile(n, order, p);
    };
    source.Mode = [&](std::vector<Characteristic>& items) {
        if (values) {
            // The raw rule on the equal-interval histogram of the values with their weights.
            if (allEqual) {
                items.push_back(
                    {CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual});
                items.push_back({CharacteristicId::Mode, CharacteristicState::AllValuesEqual});
                return;
            }
            const OwnIntervals histogram = CountingIntervalsOf(held, conventions);
            core::AddMode(histogram.Bounds, histogram.Counts, items);
            return;
        }
        OwnIntervals own = OwnIntervalsOf(sample);
        // Intervals of unequal widths are compared by their densities ni/hi, the heights of
        // their bars (Вентцель): a wide interval holds more values without being denser.
        if (!EqualWidths(sample)) {
            result.ModeByDensity = true;
            for (std::size_t j = 1; j < own.Counts.size(); ++j) {
                own.Counts[j] /= static_cast<Extended>(own.Bounds[j]) - own.Bounds[j - 1];
            }
        }
        core::AddMode(own.Bounds, own.Counts, items);
    };
    try {
        core::AddCharacteristics(source, m, alpha, result.Items);
    } catch (...) {
        result.Stopped = std::current_exception();
    }
    return result;
}

LawFit FitGroupedLaw(const GroupedSample& sample, TheoreticalLaw law,
                     const Conventions& conventions) {
    const GroupedEstimates estimates = GroupedEstimatesOf(sample);
    const SampleSpreadResult spread{estimates.UnbiasedVariance, estimates.BiasedVariance,
                                    estimates.StandardDeviation};
    return core::FitLawOf(law, StoreDouble(estimates.Mean), spread,
                          SmallestValue(sample, HeldGroupsOf(sample)), conventions);
}

namespace {

PearsonResult GroupedPearsonOf(const GroupedSample& sample, const HeldGroups& held,
                               const LawFit& fit, double alpha, const Conventions& conventions) {
    PearsonResult result;
    result.Alpha = alpha;
    result.Choices = Applied(sample, held.Total, conventions);
    result.Grouped = sample.Kind;
    result.Fit = fit;
    result.NotApplicable = core::CriterionNotApplicable(AllValuesEqual(sample, held), fit);
    if (!result.NotApplicable.empty()) {
        return result;
    }
    if (IsValueSeries(sample)) {
        const OwnIntervals intervals = CountingIntervalsOf(held, conventions);
        core::FormPearson(result, intervals.Bounds, intervals.Counts, held.Total, conventions);
    } else {
        const OwnIntervals own = OwnIntervalsOf(sample);
        core::FormPearson(result, own.Bounds, own.Counts, held.Total, conventions);
    }
    return result;
}

KolmogorovResult GroupedKolmogorovOf(const GroupedSample& sample, const HeldGroups& held,
                                     const LawFit& fit, double alpha,
                                     const Conventions& conventions) {
    KolmogorovResult result;
    result.Alpha = alpha;
    result.Choices = Applied(sample, held.Total, conventions);
    result.Grouped = sample.Kind;
    result.Fit = fit;
    result.NotApplicable = core::CriterionNotApplicable(AllValuesEqual(sample, held), fit);
    if (!result.NotApplicable.empty()) {
        return result;
    }
    core::GreatestGap gap;
    if (!IsValueSeries(sample)) {
        // F* of an interval series is known at its interval ends alone.
        const OwnIntervals own = OwnIntervalsOf(sample);
        core::SeekAtBounds(fit, own.Bounds, own.Counts, held.Total, gap);
    } else if (conventions.KolmogorovAt == KolmogorovPoints::Bounds) {
        const OwnIntervals intervals = CountingIntervalsOf(held, conventions);
        core::SeekAtBounds(fit, intervals.Bounds, intervals.Counts, held.Total, gap);
    } else {
        result.Choices =
            AsApplied(conventions, GroupedIntervalCount(held.Total, conventions).IntervalCount);
        std::vector<core::DistributionJump> jumps;
        jumps.reserve(held.Values.size());
        for (std::size_t g = 0; g < held.Values.size(); ++g) {
            jumps.push_back(
                {held.Values[g], held.Through[g] - held.Frequencies[g], held.Through[g]});
        }
        core::SeekAtJumps(fit, jumps, held.Total, gap);
    }
    core::ConcludeKolmogorov(result, gap, held.Total);
    return result;
}

} // namespace

PearsonResult GroupedPearson(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                             const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return GroupedPearsonOf(sample, HeldGroupsOf(sample), FitGroupedLaw(sample, law, conventions),
                            alpha, conventions);
}

KolmogorovResult GroupedKolmogorov(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                                   const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return GroupedKolmogorovOf(sample, HeldGroupsOf(sample),
                               FitGroupedLaw(sample, law, conventions), alpha, conventions);
}

GoodnessOfFitResult GroupedGoodnessOfFit(const GroupedSample& sample, TheoreticalLaw law,
                                         double alpha, const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    const HeldGroups held = HeldGroupsOf(sample);
    const LawFit fit = FitGroupedLaw(sample, law, conventions);
    GoodnessOfFitResult result;
    result.Pearson = GroupedPearsonOf(sample, held, fit, alpha, conventions);
    result.Kolmogorov = GroupedKolmogorovOf(sample, held, fit, alpha, conventions);
    result.Normal = law == TheoreticalLaw::Normal;
    // Lilliefors' and the simulated distributions of D, and Shapiro–Wilk's W, are those of n
    // values each taken as it is: a sample given by its groups does not have them.
    const std::string reason =
        "Критерий неприменим " + std::string(GroupedMark) + ": ему нужны сами значения выборки";
    result.Lilliefors.Alpha = alpha;
    result.Lilliefors.NotApplicable = reason;
    result.ShapiroWilk.Alpha = alpha;
    result.ShapiroWilk.NotApplicable = reason;
    result.MonteCarlo.Law = law;
    result.MonteCarlo.Alpha = alpha;
    result.MonteCarlo.NotApplicable = reason;
    return result;
}

} // namespace pelor
