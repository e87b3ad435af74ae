// SPDX-License-Identifier: MIT
#include "goodness_of_fit.h"

#include "criteria_cores.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "float_checks.h"
#include "sample_fingerprint.h"
#include "statistics_texts.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// Intervals i..j of the histogram joined into one group of Pearson's table.
struct Group {
    // Interval numbers are 1-based and inclusive, so a group of one interval has First equal to
    // Last.
    int First = 0;
    int Last = 0;
    Extended Count = 0;       // Vj
    Extended Probability = 0; // pj
};

// The 15 significant digits of FloatToStr hide the binary error of the double: 0.05 reads "0,05".
std::string AlphaText(double alpha) {
    return FloatToStr(static_cast<Extended>(alpha));
}

// The ends Aj and Bj of the groups as the table writes them. The exact edges of a law's support
// keep their symbols ("−∞", "0", "+∞"); every other end, a boundary or the uniform law's a and b,
// is written at the one precision of the table (EndTexts).
std::vector<std::pair<std::string, std::string>>
GroupEnds(const std::vector<PearsonGroup>& groups) {
    std::vector<Extended> values;
    // Where each end's text comes from: an index into values, or -1 for the edge's symbol.
    std::vector<std::pair<int, int>> index;
    const auto add = [&](bool symbol, Extended value) {
        if (symbol) {
            return -1;
        }
        values.push_back(value);
        return static_cast<int>(values.size()) - 1;
    };
    for (const PearsonGroup& group : groups) {
        const int lower = add(group.LowerIsSupportEdge, group.Lower);
        const int upper = add(group.UpperIsSupportEdge, group.Upper);
        index.emplace_back(lower, upper);
    }
    const std::vector<std::string> texts = EndTexts(values);
    std::vector<std::pair<std::string, std::string>> ends;
    ends.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto [lower, upper] = index[g];
        ends.emplace_back(lower < 0 ? (groups[g].Lower < 0 ? "−∞" : "0")
                                    : texts[static_cast<std::size_t>(lower)],
                          upper < 0 ? "+∞" : texts[static_cast<std::size_t>(upper)]);
    }
    return ends;
}

// Why a criterion cannot be formed for this sample and law, or the empty text.
std::string NotApplicable(const TSampleStats& stats, const LawFit& fit) {
    return core::CriterionNotApplicable(builder::X(stats, 1) == builder::X(stats, stats.SampleSize),
                                        fit);
}

std::vector<Group> MergedGroups(const std::vector<double>& bounds,
                                const std::vector<Extended>& counts, const LawFit& fit,
                                std::int64_t n, const Conventions& conventions) {
    const int k = static_cast<int>(counts.size()) - 1;
    // F at each end once: an interval series may bring thousands of intervals, and every
    // merge asks for the ends of its group again.
    std::vector<Extended> edges(static_cast<std::size_t>(k) + 1);
    for (int j = 0; j <= k; ++j) {
        edges[static_cast<std::size_t>(j)] = IntervalEndDistribution(fit, bounds, k, j);
    }
    const auto edge = [&](int j) { return edges[static_cast<std::size_t>(j)]; };
    // The figure that must reach 5.
    const auto figure = [&](const Group& group) -> Extended {
        return conventions.Merge == MergeMeasure::Observed
                   ? group.Count
                   : static_cast<Extended>(n) * group.Probability;
    };
    // By Vj a group may count enough values where the law expects none (beyond the uniform
    // law's ends): its term has no value, so it is merged as well.
    const auto below = [&](const Group& group) {
        return figure(group) < 5 || !(group.Probability > 0);
    };
    std::vector<Group> groups;
    if (conventions.MergeTo == MergeDirection::Smaller) {
        // A list, and the search resumed at the group just merged: the groups left of it are
        // unchanged and not below 5, so the leftmost group below 5 is never before it, and a
        // series of thousands of small intervals merges in time linear in their number.
        std::list<Group> open;
        for (int j = 1; j <= k; ++j) {
            open.push_back(Group{j, j, counts[static_cast<std::size_t>(j)], edge(j) - edge(j - 1)});
        }
        auto from = open.begin();
        while (open.size() > 1) {
            const auto low = std::find_if(from, open.end(), below);
            if (low == open.end()) {
                break;
            }
            // The neighbour it joins: the only one of an outer group, else the smaller.
            const auto after = std::next(low);
            auto other = low == open.begin() ? after : std::prev(low);
            if (low != open.begin() && after != open.end() &&
                figure(*after) < figure(*std::prev(low))) {
                other = after;
            }
            const bool lowFirst = other == after;
            const auto first = lowFirst ? low : other;
            const auto second = lowFirst ? other : low;
            first->Last = second->Last;
            first->Count += second->Count;
            first->Probability = edge(first->Last) - edge(first->First - 1);
            open.erase(second);
            from = first;
        }
        groups.assign(open.begin(), open.end());
        return groups;
    }
    Group open;
    bool started = false;
    for (int j = 1; j <= k; ++j) {
        if (!started) {
            open = Group{j, j, 0, 0};
            started = true;
        }
        open.Last = j;
        open.Count += counts[static_cast<std::size_t>(j)];
        open.Probability = edge(j) - edge(open.First - 1);
        if (!below(open)) {
            groups.push_back(open);
            started = false;
        }
    }
    if (started) {
        if (groups.empty()) {
            groups.push_back(open);
        } else {
            Group& last = groups.back();
            last.Last = open.Last;
            last.Count += open.Count;
            last.Probability = edge(last.Last) - edge(last.First - 1);
        }
    }
    return groups;
}

// The groups with their ends: the outer ends reach to the edges of the law's support, or to the
// uniform law's a and b.
void SetEnds(const std::vector<Group>& groups, const std::vector<double>& bounds, int k,
             const LawFit& fit, std::int64_t n, std::vector<PearsonGroup>& out) {
    const bool uniform = fit.Law == TheoreticalLaw::Uniform;
    const Extended lowerEdge = fit.Law == TheoreticalLaw::Exponential
                                   ? Extended{0}
                                   : -std::numeric_limits<Extended>::infinity();
    out.reserve(groups.size());
    for (const Group& group : groups) {
        PearsonGroup g;
        g.First = group.First;
        g.Last = group.Last;
        g.LowerIsSupportEdge = group.First == 1 && !uniform;
        g.UpperIsSupportEdge = group.Last == k && !uniform;
        g.Lower = g.LowerIsSupportEdge ? lowerEdge
                  : group.First == 1   ? fit.First
                                     : Extended{bounds[static_cast<std::size_t>(group.First - 1)]};
        g.Upper = g.UpperIsSupportEdge ? std::numeric_limits<Extended>::infinity()
                  : group.Last == k    ? fit.Second
                                       : Extended{bounds[static_cast<std::size_t>(group.Last)]};
        g.Count = group.Count;
        g.Probability = group.Probability;
        g.Expected = static_cast<Extended>(n) * group.Probability;
        const Extended deviation = g.Count - g.Expected;
        g.Term = CheckedDivide(deviation * deviation, g.Expected);
        out.push_back(g);
    }
}

// " по сгруппированным данным" after a criterion's name, or nothing for the raw sample.
std::string GroupedTitleMark(const std::optional<GroupedKind>& grouped) {
    return grouped ? " " + std::string(GroupedMark) : std::string();
}

std::string GroupName(const PearsonGroup& group) {
    if (group.First == group.Last) {
        return IntToStr(group.First);
    }
    return IntToStr(group.First) + "–" + IntToStr(group.Last);
}

// The statistic and its critical value stand in the rows just above; the verdict says what they
// mean, short enough for one line of the table.
std::string Verdict(bool agrees, TheoreticalLaw law, double alpha) {
    return std::string("Вывод: выборка ") + (agrees ? "согласуется" : "не согласуется") + " с " +
           LawInstrumental(law) + " законом при α = " + AlphaText(alpha);
}

// Σ over k ≥ 1 until the terms no longer change the sum.
template <typename Term> Extended SeriesSum(Term term) {
    // Suits only terms that shrink quickly. For the tail at λ = 1 they are e^-2, -e^-8, e^-18 and
    // so on; the fifth, e^-50, is too small to alter the sum and ends the loop. A first term that
    // underflows to 0 gives the sum 0.
    Extended sum = 0;
    for (int k = 1; k <= 1000; ++k) {
        const Extended t = term(k);
        const Extended next = sum + t;
        if (next == sum) {
            break;
        }
        sum = next;
    }
    return sum;
}

} // namespace

std::string core::CriterionNotApplicable(bool allValuesEqual, const LawFit& fit) {
    if (allValuesEqual) {
        return "Критерий неприменим: все значения выборки равны";
    }
    if (!fit.Defined) {
        return "Критерий неприменим: " + fit.Reason;
    }
    return {};
}

void core::FormPearson(PearsonResult& result, const std::vector<double>& bounds,
                       const std::vector<Extended>& counts, std::int64_t n,
                       const Conventions& conventions) {
    const LawFit& fit = result.Fit;
    result.Intervals = static_cast<int>(counts.size()) - 1;
    std::vector<Group> groups = MergedGroups(bounds, counts, fit, n, conventions);
    SetEnds(groups, bounds, result.Intervals, fit, n, result.Groups);
    const int l = static_cast<int>(result.Groups.size());
    result.DegreesOfFreedom = l - 1 - fit.EstimatedParameters;
    if (!result.Decides()) {
        return;
    }
    for (const PearsonGroup& group : result.Groups) {
        result.ChiSquare += group.Term;
    }
    const double alpha = result.Alpha;
    const boost::math::chi_squared_distribution<Extended> law_chi2(result.DegreesOfFreedom);
    result.Critical = BoostChecked(
        [&] { return boost::math::quantile(boost::math::complement(law_chi2, Extended{alpha})); });
    result.PValue = BoostChecked(
        [&] { return boost::math::cdf(boost::math::complement(law_chi2, result.ChiSquare)); });
    result.Agrees = result.ChiSquare < result.Critical;
}

void core::SeekAtBounds(const LawFit& fit, const std::vector<double>& bounds,
                        const std::vector<Extended>& counts, std::int64_t n, GreatestGap& gap) {
    const auto size = static_cast<Extended>(n);
    Extended accumulated = 0;
    for (std::size_t j = 0; j < bounds.size(); ++j) {
        if (j > 0) {
            accumulated += counts[j];
        }
        const Extended d = std::fabs(accumulated / size - LawDistribution(fit, bounds[j]));
        if (d > gap.D) {
            gap.D = d;
            gap.At = bounds[j];
        }
    }
}

void core::SeekAtJumps(const LawFit& fit, const std::vector<DistributionJump>& jumps,
                       std::int64_t n, GreatestGap& gap) {
    const auto size = static_cast<Extended>(n);
    for (const DistributionJump& jump : jumps) {
        // F* just left of x and at x.
        const Extended before = static_cast<Extended>(jump.Below) / size;
        const Extended after = static_cast<Extended>(jump.Through) / size;
        const Extended f = LawDistribution(fit, jump.X);
        const Extended d = std::max(std::fabs(before - f), std::fabs(after - f));
        if (d > gap.D) {
            gap.D = d;
            gap.At = jump.X;
        }
    }
}

void core::ConcludeKolmogorov(KolmogorovResult& result, const GreatestGap& gap, std::int64_t n) {
    result.D = gap.D;
    result.At = gap.At;
    result.Lambda = gap.D * std::sqrt(static_cast<Extended>(n));
    result.Critical = KolmogorovQuantile(1 - Extended{result.Alpha});
    result.PValue = KolmogorovTail(result.Lambda);
    result.Agrees = result.Lambda < result.Critical;
}

Extended IntervalEndDistribution(const LawFit& fit, const std::vector<double>& bounds, int k,
                                 int j) {
    if (j <= 0) {
        return 0;
    }
    if (j >= k) {
        return 1;
    }
    return LawDistribution(fit, bounds[static_cast<std::size_t>(j)]);
}

Extended KolmogorovDistribution(Extended lambda) {
    // The negated comparison sends a NaN here as well.
    if (!(lambda > 0)) {
        return 0;
    }
    // Boost.Math of Debian 12 (1.74) has no Kolmogorov distribution. Its two classic series:
    // for small λ the theta form √(2π)/λ·Σ exp(−(2k−1)²π²/(8λ²)), which converges fast there,
    // elsewhere the alternating series 1 − 2·Σ (−1)^(k−1)·exp(−2k²λ²).
    const Extended pi = boost::math::constants::pi<Extended>();
    // This function and KolmogorovTail call each other on opposite sides of 1. If this limit were
    // lowered below the one in KolmogorovTail, a λ between the two would recurse without end.
    if (lambda < 1) {
        const Extended sum = SeriesSum([&](int k) {
            const Extended odd = 2 * k - 1;
            return std::exp(-odd * odd * pi * pi / (8 * lambda * lambda));
        });
        return std::sqrt(2 * pi) / lambda * sum;
    }
    return 1 - KolmogorovTail(lambda);
}

Extended KolmogorovTail(Extended lambda) {
    // Below 1 the tail is at least about 0.27, so subtracting from 1 costs hardly any digits.
    if (lambda < 1) {
        return 1 - KolmogorovDistribution(lambda);
    }
    const Extended sum = SeriesSum([&](int k) {
        const Extended kk = k;
        const Extended term = std::exp(-2 * kk * kk * lambda * lambda);
        return k % 2 == 1 ? term : -term;
    });
    return 2 * sum;
}

Extended KolmogorovQuantile(Extended probability) {
    // Written as a negation so that a NaN is refused too.
    if (!(probability > 0 && probability < 1)) {
        throw EInvalidOp();
    }
    // K rises strictly from 0 to 1; K(0,1) < 1e-20 and 1 − K(10) < 1e-80, so bisection on
    // that bracket to the last bit of the extended type.
    Extended low = 0.1L;
    Extended high = 10;
    // Keeps K(low) < probability <= K(high). For 0.95 the middle 5.05 becomes high, then 2.575
    // becomes high, then 1.3375 becomes low, closing in on about 1.3581. The loop ends when no
    // extended value lies between the ends, long before 200 steps.
    for (int i = 0; i < 200; ++i) {
        const Extended middle = (low + high) / 2;
        if (middle == low || middle == high) {
            break;
        }
        if (KolmogorovDistribution(middle) < probability) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

namespace {

// The criteria of a fit already made: both of a law's item share one, which takes as long as
// the rest of Kolmogorov's criterion.
PearsonResult PearsonOf(const TSampleStats& stats, const LawFit& law, double alpha,
                        const Conventions& conventions) {
    PearsonResult result;
    result.Alpha = alpha;
    result.Choices = AsApplied(conventions, stats.IntervalCount);
    result.Fit = law;
    result.NotApplicable = NotApplicable(stats, result.Fit);
    if (!result.NotApplicable.empty()) {
        return result;
    }
    const std::vector<double> counts = EqualIntervalCounts(stats);
    core::FormPearson(result, EqualIntervalBounds(stats),
                      std::vector<Extended>(counts.begin(), counts.end()), stats.SampleSize,
                      conventions);
    return result;
}

KolmogorovResult KolmogorovOf(const TSampleStats& stats, const LawFit& law, double alpha,
                              const Conventions& conventions) {
    KolmogorovResult result;
    result.Alpha = alpha;
    result.Choices = AsApplied(conventions, stats.IntervalCount);
    result.Fit = law;
    result.NotApplicable = NotApplicable(stats, result.Fit);
    if (!result.NotApplicable.empty()) {
        return result;
    }
    const std::int32_t n = stats.SampleSize;
    core::GreatestGap gap;
    if (conventions.KolmogorovAt == KolmogorovPoints::Bounds) {
        const std::vector<double> counts = EqualIntervalCounts(stats);
        core::SeekAtBounds(result.Fit, EqualIntervalBounds(stats),
                           std::vector<Extended>(counts.begin(), counts.end()), n, gap);
    } else {
        // The jump at x takes all the ties at once.
        std::vector<core::DistributionJump> jumps;
        for (std::int32_t i = 1; i <= n;) {
            const double x = builder::X(stats, i);
            std::int32_t j = i;
            while (j < n && builder::X(stats, j + 1) == x) {
                ++j;
            }
            jumps.push_back({x, i - 1, j});
            i = j + 1;
        }
        core::SeekAtJumps(result.Fit, jumps, n, gap);
    }
    core::ConcludeKolmogorov(result, gap, n);
    return result;
}

} // namespace

PearsonResult PearsonCriterion(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                               const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return PearsonOf(stats, FitLaw(stats, law, conventions), alpha, conventions);
}

KolmogorovResult KolmogorovCriterion(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return KolmogorovOf(stats, FitLaw(stats, law, conventions), alpha, conventions);
}

GoodnessOfFitResult GoodnessOfFit(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                  const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    const LawFit fit = FitLaw(stats, law, conventions);
    GoodnessOfFitResult result;
    result.Pearson = PearsonOf(stats, fit, alpha, conventions);
    result.Kolmogorov = KolmogorovOf(stats, fit, alpha, conventions);
    // The distributions of Lilliefors and of the simulation are those of D at every jump with
    // σ = S: under other conventions they are taken of that D.
    const bool ownD = conventions.Sigma == SigmaEstimate::Corrected &&
                      conventions.KolmogorovAt == KolmogorovPoints::Jumps;
    const KolmogorovResult estimated =
        ownD ? result.Kolmogorov : KolmogorovOf(stats, FitLaw(stats, law), alpha, {});
    result.Normal = law == TheoreticalLaw::Normal;
    if (result.Normal) {
        result.Lilliefors = LillieforsOf(estimated, stats.SampleSize);
        result.ShapiroWilk = ShapiroWilkCriterion(stats, alpha);
    }
    result.MonteCarlo = MonteCarloKolmogorovOf(stats, estimated);
    result.Fingerprint = SampleFingerprint(stats);
    return result;
}

std::vector<TableRow> TableOf(const PearsonResult& result) {
    const LawFit& fit = result.Fit;
    // The terms make up χ²набл: where no verdict can be reached they are not shown either.
    const bool decides = result.Decides();
    std::vector<TableRow> rows;
    rows.reserve(result.Groups.size() + 10);
    rows.push_back({TableRowKind::Cells, {"j", "Aj", "Bj", "Vj", "pj", "n·pj"}});
    if (decides) {
        rows.back().Cells.push_back("(Vj − n·pj)²/(n·pj)");
    }
    const bool normal = fit.Law == TheoreticalLaw::Normal;
    // An interval series brings its own intervals: no rule chose their number.
    const bool ownIntervals = result.Grouped == GroupedKind::Intervals;
    rows.push_back(
        NoteRow("Критерий Пирсона χ²" + GroupedTitleMark(result.Grouped) +
                ConventionSuffix(result.Choices,
                                 {.Intervals = !ownIntervals, .Merge = true, .Sigma = normal})));
    if (!result.NotApplicable.empty()) {
        rows.push_back(NoteRow(result.NotApplicable));
        return rows;
    }
    if (ownIntervals) {
        rows.push_back(NoteRow("Интервалы — заданные интервалы ряда; крайние продолжены до "
                               "границ области закона"));
    }
    rows.push_back(NameValueRow("Оценки параметров закона", LawParametersText(fit)));

    // Whole counts read as such; a half count anywhere gives every count its one decimal.
    const bool halves =
        std::any_of(result.Groups.begin(), result.Groups.end(), [](const PearsonGroup& group) {
            return group.Count != std::floor(group.Count);
        });
    const std::vector<std::pair<std::string, std::string>> ends = GroupEnds(result.Groups);
    for (std::size_t g = 0; g < result.Groups.size(); ++g) {
        const PearsonGroup& group = result.Groups[g];
        TableRow row{TableRowKind::Cells,
                     {GroupName(group), ends[g].first, ends[g].second,
                      QuantileText(group.Count, halves ? 1 : 0), QuantileText(group.Probability, 4),
                      QuantileText(group.Expected, 2)}};
        if (decides) {
            row.Cells.push_back(GeneralText(group.Term));
        }
        rows.push_back(std::move(row));
    }
    const int l = static_cast<int>(result.Groups.size());
    if (l < result.Intervals) {
        rows.push_back(NoteRow(
            std::string("Соседние интервалы с ") +
            (result.Choices.Merge == MergeMeasure::Observed ? "Vj" : "n·pj") + " < 5 объединены" +
            (result.Choices.MergeTo == MergeDirection::Smaller ? " с меньшим соседом" : "")));
    }
    if (!decides) {
        rows.push_back(NoteRow("Вывод невозможен: мало интервалов (l = " + IntToStr(l) +
                               ", нужно не меньше " + IntToStr(fit.EstimatedParameters + 2) + ")"));
        return rows;
    }
    rows.push_back(NameValueRow("Наблюдаемое значение χ²набл", GeneralText(result.ChiSquare)));
    rows.push_back(
        NameValueRow("Число степеней свободы r = l − 1 − " + IntToStr(fit.EstimatedParameters),
                     IntToStr(result.DegreesOfFreedom)));
    rows.push_back(
        NameValueRow("Критическое значение χ²кр(α; r)", QuantileText(result.Critical, 4)));
    rows.push_back(NameValueRow("p-значение P(χ² ≥ χ²набл)", PValueText(result.PValue)));
    rows.push_back(NoteRow(Verdict(result.Agrees, fit.Law, result.Alpha)));
    return rows;
}

std::vector<TableRow> TableOf(const KolmogorovResult& result) {
    std::vector<TableRow> rows;
    rows.reserve(8);
    // An interval series has F* only at its interval ends: D is sought there, whatever the
    // conventions say of a sample's points.
    const bool ownIntervals = result.Grouped == GroupedKind::Intervals;
    const bool bounds = result.Choices.KolmogorovAt == KolmogorovPoints::Bounds;
    rows.push_back(
        NoteRow("Критерий Колмогорова" + GroupedTitleMark(result.Grouped) +
                ConventionSuffix(result.Choices, {.Intervals = bounds && !ownIntervals,
                                                  .Sigma = result.Fit.Law == TheoreticalLaw::Normal,
                                                  .Kolmogorov = !ownIntervals})));
    if (!result.NotApplicable.empty()) {
        rows.push_back(NoteRow(result.NotApplicable));
        return rows;
    }
    if (ownIntervals) {
        rows.push_back(NoteRow("D ищется на концах интервалов ряда: F*(bj) — накопленная "
                               "относительная частота"));
    }
    rows.push_back(NameValueRow("D = max |F*(x) − F(x)|", QuantileText(result.D, 4)));
    rows.push_back(NameValueRow("Достигается при x", ScaleText(result.At)));
    rows.push_back(NameValueRow("λ = D·√n", QuantileText(result.Lambda, 4)));
    rows.push_back(NameValueRow("Критическое значение λкр(α)", QuantileText(result.Critical, 4)));
    rows.push_back(NameValueRow("p-значение 1 − K(λ)", PValueText(result.PValue)));
    rows.push_back(NoteRow(Verdict(result.Agrees, result.Fit.Law, result.Alpha)));
    rows.push_back(NoteRow("Параметры оценены по этой же выборке: критерий приближённый"));
    return rows;
}

namespace {

// The verdict of a criterion decided by its p-value: the law is rejected when p ≤ α.
void AddPValueRows(std::vector<TableRow>& rows, Extended p, bool agrees, TheoreticalLaw law,
                   double alpha) {
    rows.push_back(NameValueRow("p-значение", PValueText(p)));
    rows.push_back(NoteRow(Verdict(agrees, law, alpha)));
}

void Append(std::vector<TableRow>& rows, std::vector<TableRow> more) {
    rows.emplace_back();
    rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

} // namespace

std::vector<TableRow> TableOf(const LillieforsResult& result) {
    std::vector<TableRow> rows;
    rows.push_back(NoteRow("Критерий Лиллиефорса (параметры оценены по выборке)"));
    if (!result.NotApplicable.empty()) {
        rows.push_back(NoteRow(result.NotApplicable));
        return rows;
    }
    rows.push_back(NameValueRow("D = max |F*(x) − F(x)|", QuantileText(result.D, 4)));
    AddPValueRows(rows, result.PValue, result.Agrees, TheoreticalLaw::Normal, result.Alpha);
    rows.push_back(NoteRow("p приближённое: по Даллалу–Уилкинсону при p ≤ 0,1,"));
    rows.push_back(NoteRow("по Стивенсу при p > 0,1; верно при n ≥ 5"));
    return rows;
}

std::vector<TableRow> TableOf(const MonteCarloKolmogorovResult& result,
                              const std::string& fingerprint) {
    std::vector<TableRow> rows;
    rows.push_back(NoteRow("Критерий Колмогорова, параметры оценены (Монте-Карло)"));
    if (!result.NotApplicable.empty()) {
        rows.push_back(NoteRow(result.NotApplicable));
        return rows;
    }
    rows.push_back(NameValueRow("Число повторений B", IntToStr(result.Repetitions)));
    rows.push_back(NameValueRow("Критическое значение Dкр(α)",
                                result.HasCritical ? QuantileText(result.Critical, 4) : "—"));
    rows.push_back(NameValueRow("p-значение (1 + m)/(B + 1)", PValueText(result.PValue)));
    rows.push_back(NameValueRow("Стандартная ошибка p", PValueText(result.StandardError)));
    rows.push_back(NoteRow(Verdict(result.Agrees, result.Law, result.Alpha)));
    rows.push_back(NoteRow("m — число выборок с D* ≥ D среди B выборок объёма n"));
    rows.push_back(NoteRow("из закона с оценёнными параметрами,"));
    rows.push_back(NoteRow("параметры оценены по каждой заново"));
    rows.push_back(NoteRow("Датчик случайных чисел задан кодом выборки " + fingerprint));
    return rows;
}

std::vector<TableRow> TableOf(const ShapiroWilkResult& result) {
    std::vector<TableRow> rows;
    rows.push_back(NoteRow("Критерий Шапиро–Уилка (нормальный закон)"));
    if (!result.NotApplicable.empty()) {
        rows.push_back(NoteRow(result.NotApplicable));
        return rows;
    }
    rows.push_back(NameValueRow("W", QuantileText(result.W, 4)));
    AddPValueRows(rows, result.PValue, result.Agrees, TheoreticalLaw::Normal, result.Alpha);
    rows.push_back(NoteRow("W и p по алгоритму Ройстона; при n = 3 p точное"));
    return rows;
}

std::vector<TableRow> TableOf(const GoodnessOfFitResult& result) {
    std::vector<TableRow> rows = TableOf(result.Pearson);
    rows.emplace_back();
    std::vector<TableRow> kolmogorov = TableOf(result.Kolmogorov);
    rows.insert(rows.end(), std::make_move_iterator(kolmogorov.begin()),
                std::make_move_iterator(kolmogorov.end()));
    // A sample the law cannot be fitted to has its reason said once, in Kolmogorov's rows.
    if (!result.Kolmogorov.NotApplicable.empty()) {
        return rows;
    }
    rows.push_back(NoteRow("λкр и 1 − K(λ) — для закона, заданного заранее"));
    if (result.Normal) {
        Append(rows, TableOf(result.Lilliefors));
    }
    Append(rows, TableOf(result.MonteCarlo, result.Fingerprint));
    if (result.Normal) {
        Append(rows, TableOf(result.ShapiroWilk));
    }
    return rows;
}

int PearsonTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                     const CellSink& cell, int firstRow, const Conventions& conventions) {
    const std::vector<TableRow> rows = TableOf(PearsonCriterion(stats, law, alpha, conventions));
    DeliverCells(rows, cell, firstRow);
    return firstRow + static_cast<int>(rows.size());
}

int KolmogorovTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                        const CellSink& cell, int firstRow, const Conventions& conventions) {
    const std::vector<TableRow> rows = TableOf(KolmogorovCriterion(stats, law, alpha, conventions));
    DeliverCells(rows, cell, firstRow);
    return firstRow + static_cast<int>(rows.size());
}

void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const RowSink& row, const Conventions& conventions) {
    DeliverRows(TableOf(GoodnessOfFit(stats, law, alpha, conventions)), row);
}

void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const CellSink& cell, const Conventions& conventions) {
    DeliverCells(TableOf(GoodnessOfFit(stats, law, alpha, conventions)), cell);
}

} // namespace pelor
