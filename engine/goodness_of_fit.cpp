// SPDX-License-Identifier: MIT
#include "goodness_of_fit.h"

#include "engine_errors.h"
#include "equal_interval.h"
#include "float_checks.h"
#include "statistics_texts.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// Intervals i..j of the histogram joined into one group of Pearson's table.
struct Group {
    int First = 0;
    int Last = 0;
    Extended Count = 0;       // Vj
    Extended Probability = 0; // pj
};

std::string AlphaText(double alpha) {
    return FloatToStr(static_cast<Extended>(alpha));
}

// The ends Aj and Bj of the groups as the table writes them. The exact edges of a law's support
// keep their symbols ("−∞", "0", "+∞"); every other end, a boundary or the uniform law's a and b,
// is written at the one precision of the table (EndTexts).
std::vector<std::pair<std::string, std::string>> GroupEnds(const std::vector<Group>& groups,
                                                           const std::vector<double>& bounds, int k,
                                                           const LawFit& fit) {
    const bool uniform = fit.Law == TheoreticalLaw::Uniform;
    const std::string lowerEdge = fit.Law == TheoreticalLaw::Exponential ? "0" : "−∞";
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
    for (const Group& group : groups) {
        const int lower =
            add(group.First == 1 && !uniform,
                group.First == 1 ? fit.First : bounds[static_cast<std::size_t>(group.First - 1)]);
        const int upper =
            add(group.Last == k && !uniform,
                group.Last == k ? fit.Second : bounds[static_cast<std::size_t>(group.Last)]);
        index.emplace_back(lower, upper);
    }
    const std::vector<std::string> texts = EndTexts(values);
    std::vector<std::pair<std::string, std::string>> ends;
    for (const auto& [lower, upper] : index) {
        ends.emplace_back(lower < 0 ? lowerEdge : texts[static_cast<std::size_t>(lower)],
                          upper < 0 ? "+∞" : texts[static_cast<std::size_t>(upper)]);
    }
    return ends;
}

// Why a criterion cannot be formed for this sample and law, or the empty text.
std::string NotApplicable(const TSampleStats& stats, const LawFit& fit) {
    if (builder::X(stats, 1) == builder::X(stats, stats.SampleSize)) {
        return "Критерий неприменим: все значения выборки равны";
    }
    if (!fit.Defined) {
        return "Критерий неприменим: " + fit.Reason;
    }
    return {};
}

std::vector<Group> MergedGroups(const std::vector<double>& bounds,
                                const std::vector<double>& counts, const LawFit& fit,
                                std::int32_t n) {
    const int k = static_cast<int>(counts.size()) - 1;
    // F at the right end of interval j; the outer intervals reach to the edges of the support.
    const auto edge = [&](int j) -> Extended {
        if (j <= 0) {
            return 0;
        }
        if (j >= k) {
            return 1;
        }
        return LawDistribution(fit, bounds[static_cast<std::size_t>(j)]);
    };
    std::vector<Group> groups;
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
        if (static_cast<Extended>(n) * open.Probability >= 5) {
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

std::string GroupName(const Group& group) {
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

Extended KolmogorovDistribution(Extended lambda) {
    if (!(lambda > 0)) {
        return 0;
    }
    // Boost.Math of Debian 12 (1.74) has no Kolmogorov distribution. Its two classic series:
    // for small λ the theta form √(2π)/λ·Σ exp(−(2k−1)²π²/(8λ²)), which converges fast there,
    // elsewhere the alternating series 1 − 2·Σ (−1)^(k−1)·exp(−2k²λ²).
    const Extended pi = boost::math::constants::pi<Extended>();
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
    if (!(probability > 0 && probability < 1)) {
        throw EInvalidOp();
    }
    // K rises strictly from 0 to 1; K(0,1) < 1e-20 and 1 − K(10) < 1e-80, so bisection on
    // that bracket to the last bit of the extended type.
    Extended low = 0.1L;
    Extended high = 10;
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

int PearsonTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                     const CellSink& cell, int firstRow) {
    CheckSignificanceLevel(alpha);
    const LawFit fit = FitLaw(stats, law);
    const std::string reason = NotApplicable(stats, fit);
    const std::int32_t n = stats.SampleSize;
    std::vector<double> bounds;
    std::vector<Group> groups;
    int k = 0;
    if (reason.empty()) {
        bounds = EqualIntervalBounds(stats);
        const std::vector<double> counts = EqualIntervalCounts(stats);
        k = static_cast<int>(counts.size()) - 1;
        groups = MergedGroups(bounds, counts, fit, n);
    }
    const int l = static_cast<int>(groups.size());
    const int df = l - 1 - fit.EstimatedParameters;
    // The terms make up χ²набл: where no verdict can be reached they are not shown either.
    const bool decides = reason.empty() && df >= 1;
    static constexpr const char* Headers[] = {
        "j", "Aj", "Bj", "Vj", "pj", "n·pj", "(Vj − n·pj)²/(n·pj)"};
    int row = firstRow;
    for (int col = 0; col < (decides ? 7 : 6); ++col) {
        cell(row, col, Headers[col]);
    }
    ++row;
    NoteRow(cell, row++, "Критерий Пирсона χ²");
    if (!reason.empty()) {
        NoteRow(cell, row++, reason);
        return row;
    }
    SummaryRow(cell, row++, "Оценки параметров закона", LawParametersText(fit));

    // Whole counts read as such; a half count anywhere gives every count its one decimal.
    const bool halves = std::any_of(groups.begin(), groups.end(), [](const Group& group) {
        return group.Count != std::floor(group.Count);
    });
    const std::vector<std::pair<std::string, std::string>> ends = GroupEnds(groups, bounds, k, fit);
    Extended chi2 = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        const Extended expected = static_cast<Extended>(n) * group.Probability;
        const Extended deviation = group.Count - expected;
        const Extended term = CheckedDivide(deviation * deviation, expected);
        chi2 += term;
        cell(row, 0, GroupName(group));
        cell(row, 1, ends[g].first);
        cell(row, 2, ends[g].second);
        cell(row, 3, QuantileText(group.Count, halves ? 1 : 0));
        cell(row, 4, QuantileText(group.Probability, 4));
        cell(row, 5, QuantileText(expected, 2));
        if (decides) {
            cell(row, 6, GeneralText(term));
        }
        ++row;
    }
    if (l < k) {
        NoteRow(cell, row++, "Соседние интервалы с n·pj < 5 объединены");
    }
    if (!decides) {
        NoteRow(cell, row++,
                "Вывод невозможен: мало интервалов (l = " + IntToStr(l) + ", нужно не меньше " +
                    IntToStr(fit.EstimatedParameters + 2) + ")");
        return row;
    }
    SummaryRow(cell, row++, "Наблюдаемое значение χ²набл", GeneralText(chi2));
    SummaryRow(cell, row++,
               "Число степеней свободы r = l − 1 − " + IntToStr(fit.EstimatedParameters),
               IntToStr(df));
    const boost::math::chi_squared_distribution<Extended> law_chi2(df);
    const Extended critical = BoostChecked(
        [&] { return boost::math::quantile(boost::math::complement(law_chi2, Extended{alpha})); });
    const Extended pValue =
        BoostChecked([&] { return boost::math::cdf(boost::math::complement(law_chi2, chi2)); });
    SummaryRow(cell, row++, "Критическое значение χ²кр(α; r)", QuantileText(critical, 4));
    SummaryRow(cell, row++, "p-значение P(χ² ≥ χ²набл)", PValueText(pValue));
    const bool agrees = chi2 < critical;
    NoteRow(cell, row++, Verdict(agrees, law, alpha));
    return row;
}

int KolmogorovTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                        const CellSink& cell, int firstRow) {
    CheckSignificanceLevel(alpha);
    const LawFit fit = FitLaw(stats, law);
    int row = firstRow;
    NoteRow(cell, row++, "Критерий Колмогорова");
    if (const std::string reason = NotApplicable(stats, fit); !reason.empty()) {
        NoteRow(cell, row++, reason);
        return row;
    }
    const std::int32_t n = stats.SampleSize;
    Extended d = -1;
    double at = 0;
    for (std::int32_t i = 1; i <= n;) {
        const double x = builder::X(stats, i);
        std::int32_t j = i;
        while (j < n && builder::X(stats, j + 1) == x) {
            ++j;
        }
        // F* just left of x and at x: the jump at x takes all the ties at once.
        const Extended before = static_cast<Extended>(i - 1) / n;
        const Extended after = static_cast<Extended>(j) / n;
        const Extended f = LawDistribution(fit, x);
        const Extended gap = std::max(std::fabs(before - f), std::fabs(after - f));
        if (gap > d) {
            d = gap;
            at = x;
        }
        i = j + 1;
    }
    const Extended lambda = d * std::sqrt(static_cast<Extended>(n));
    const Extended critical = KolmogorovQuantile(1 - Extended{alpha});
    const Extended pValue = KolmogorovTail(lambda);
    SummaryRow(cell, row++, "D = max |F*(x) − F(x)|", QuantileText(d, 4));
    SummaryRow(cell, row++, "Достигается при x", ScaleText(at));
    SummaryRow(cell, row++, "λ = D·√n", QuantileText(lambda, 4));
    SummaryRow(cell, row++, "Критическое значение λкр(α)", QuantileText(critical, 4));
    SummaryRow(cell, row++, "p-значение 1 − K(λ)", PValueText(pValue));
    const bool agrees = lambda < critical;
    NoteRow(cell, row++, Verdict(agrees, law, alpha));
    NoteRow(cell, row++, "Параметры оценены по этой же выборке: критерий приближённый");
    return row;
}

void GoodnessOfFitTableRows(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const CellSink& cell) {
    const int next = PearsonTableRows(stats, law, alpha, cell, 0);
    KolmogorovTableRows(stats, law, alpha, cell, next + 1);
}

} // namespace pelor
