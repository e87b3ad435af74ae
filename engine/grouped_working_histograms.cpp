// SPDX-License-Identifier: MIT
// The working of the intervals, the histograms and the distribution function of grouped data.
// Every number a table shows is that table's text (TableOf of the grouped results), and the
// typed value beside it is the result's own; what the table does not show (which values lie on
// a boundary, which ordered values make an equal-probability boundary) is found here from the
// groups, a pass over the groups and never over the n values.
#include "grouped_results.h"
#include "grouped_working_parts.h"
#include "working_parts.h"

#include "builder_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace pelor::grouped_working {

namespace {

using builder::Fixed;
using builder::NonZeroFixed;
using Rows = std::vector<std::vector<std::string>>;

// The braces keep an index of several digits together as one subscript: "V" and 12 give V_{12}.
std::string Indexed(const std::string& symbol, std::size_t j) {
    return symbol + "_{" + WholeText(static_cast<Whole>(j)) + "}";
}

std::string Number(std::size_t j) {
    return WholeText(static_cast<Whole>(j));
}

// A step with only a name and a note, without formula, rows or numbers. It serves both as the
// title above a histogram's steps and as the line saying why a histogram is not formed.
WorkingStep Heading(std::string what, std::string note = {}) {
    WorkingStep step;
    step.What = std::move(what);
    step.Note = std::move(note);
    return step;
}

// The rows of cells of a table after its header: a row per interval or per point.
std::vector<std::vector<std::string>> BodyOf(const std::vector<TableRow>& table) {
    std::vector<std::vector<std::string>> body;
    bool header = true;
    for (const TableRow& row : table) {
        // Rows of another kind are passed over before the header test, so a row that stands ahead
        // of the header and holds no cells is not mistaken for it.
        if (row.Kind != TableRowKind::Cells) {
            continue;
        }
        // The first row of cells is the header and is dropped, so index 0 of the body is interval
        // 1 of a histogram, or the first line of a distribution table. The callers' row arithmetic
        // rests on this.
        if (header) {
            header = false;
            continue;
        }
        body.push_back(row.Cells);
    }
    return body;
}

// Gives the table's own text where the table has it and the caller's fallback where the row or
// column is out of range or the cell is empty. Callers may therefore ask for a cell without first
// checking how far the table goes.
std::string CellOf(const Rows& body, std::size_t row, std::size_t col,
                   const std::string& unreached) {
    if (row < body.size() && col < body[row].size() && !body[row][col].empty()) {
        return body[row][col];
    }
    return unreached;
}

// The text's value, for the sums of what a table shows.
Extended ShownValue(const std::string& text) {
    // A text that does not parse as a number counts as 0, so such a cell adds nothing to a control
    // sum and does not stop the working.
    Extended value = 0;
    return TryStrToFloat(text, value) ? value : 0;
}

// The i-th ordered value (from 1) of a value series, by the accumulated frequencies.
double OrderedValue(const GroupedSample& sample, const std::vector<std::int64_t>& accumulated,
                    std::int64_t i) {
    // The first group whose accumulated frequency reaches i holds the i-th value. With frequencies
    // 2, 0, 3 the sums are 2, 2, 5: i = 2 finds the first group and i = 3 finds the third, so a
    // group of frequency 0 is never chosen for an i from 1 to n.
    const auto at = std::lower_bound(accumulated.begin(), accumulated.end(), i);
    // An i above the total finds the end of the sums and is held to the last group. The sample
    // must have at least one group, since there is no index to hold to otherwise.
    const auto group = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
        at - accumulated.begin(), static_cast<std::ptrdiff_t>(sample.Groups.size()) - 1));
    return sample.Groups[group].Low;
}

// Running totals, one for each group and in the order of the groups, so an index into them is also
// an index into sample.Groups. Frequencies that are not negative keep them ascending, which the
// binary search in OrderedValue needs.
std::vector<std::int64_t> Accumulated(const GroupedSample& sample) {
    std::vector<std::int64_t> accumulated;
    std::int64_t sum = 0;
    for (const SampleGroup& group : sample.Groups) {
        sum += group.Frequency;
        accumulated.push_back(sum);
    }
    return accumulated;
}

// The smallest and largest values of a value series that occur (frequency above 0).
std::pair<std::size_t, std::size_t> Occurring(const GroupedSample& sample) {
    // Only the empty groups at the two ends are stepped over; one between occurring values stays
    // inside the range. Frequencies 0, 3, 0, 2, 0 give the indexes 1 and 3. If every frequency is
    // 0, both indexes end on the last group.
    std::size_t first = 0;
    while (first + 1 < sample.Groups.size() && sample.Groups[first].Frequency == 0) {
        ++first;
    }
    // The subtraction needs a sample with at least one group; the index is unsigned and would wrap
    // round on an empty one.
    std::size_t last = sample.Groups.size() - 1;
    while (last > first && sample.Groups[last].Frequency == 0) {
        --last;
    }
    return {first, last};
}

// How the counts of the equal intervals of a value series arise: the frequencies of the values
// inside each interval, and half of those on an inner boundary to each side.
WorkingStep ValueCountsStep(const GroupedSample& sample, const GroupedHistogram& histogram,
                            const Rows& body) {
    const std::vector<double>& bounds = histogram.Bounds;
    const std::size_t k = histogram.Bins.size();
    // Both hold whole frequencies. A value on an inner boundary adds its full frequency to halves
    // on each side, and the ½ is applied only in V = inside + ½·halves: 3 inside and 1 on a
    // boundary make 3.5.
    std::vector<Whole> inside(k, 0);
    std::vector<Whole> halves(k, 0);
    std::vector<std::string> onBounds;
    for (const SampleGroup& group : sample.Groups) {
        // Values that do not occur would only add empty remarks to the note. Fewer than two
        // boundaries would make the search range below, which leaves out the first and the last
        // boundary, invalid.
        if (group.Frequency == 0 || bounds.size() < 2) {
            continue;
        }
        const double x = group.Low;
        // The first counting boundary not below x.
        const auto at = std::lower_bound(bounds.begin() + 1, bounds.end() - 1, x);
        // With boundaries 0, 2, 4, 6 and k = 3: x = 0 gives j = 1 and x = 3 gives j = 2, both
        // inside; x = 2 gives j = 1 and is equal to the boundary, so it is shared by intervals 1
        // and 2; x = 6 stops at the last boundary with j = 3 and counts wholly in the last
        // interval.
        const auto j = static_cast<std::size_t>(at - bounds.begin()); // 1..k
        // The first test keeps the largest value from being split, as there is no interval to its
        // right, and j < k keeps halves[j] in range. Equality is exact, so the boundaries must be
        // the very ones used for counting, not the two-digit ones of the table.
        if (at != bounds.end() - 1 && *at == x && j < k) {
            halves[j - 1] += group.Frequency;
            halves[j] += group.Frequency;
            // Only the note is limited to five values; the counts above take in every value on a
            // boundary.
            if (onBounds.size() < 5) {
                onBounds.push_back("значение " + FloatToStr(x) + " (" + WholeText(group.Frequency) +
                                   " шт.) лежит на границе a_{" + Number(j) +
                                   "} и засчитывается по ½ в интервалы " + Number(j) + " и " +
                                   Number(j + 1));
            }
        } else if (j >= 1 && j <= k) {
            inside[j - 1] += group.Frequency;
        }
    }
    WorkingStep step;
    step.What = "Частоты интервалов";
    step.Formula = "V_{j} = (сумма частот значений внутри интервала) + ½·(сумма частот значений "
                   "на его внутренних границах)";
    step.Rows.push_back({"j", "a_{j−1} … a_{j}", "внутри", "на границах (по ½)", "V_{j}"});
    AddShownRows(step.Rows, k, 5, [&](std::size_t i) {
        // Column 4 of the histogram's table is V. The fallback has one decimal because a shared
        // frequency can leave a count ending in ,5 or .5. Reading bounds[i + 1] relies on there
        // being one boundary more than there are intervals.
        return std::vector<std::string>{
            Number(i + 1),
            TermText(FloatToStr(bounds[i])) + " … " + TermText(FloatToStr(bounds[i + 1])),
            WholeText(inside[i]), halves[i] == 0 ? "—" : WholeText(halves[i]),
            CellOf(body, i, 4, Fixed(histogram.Bins[i].Count, 1))};
    });
    for (std::size_t i : ShownRows(k)) {
        step.Numbers.push_back({Indexed("V", i + 1), histogram.Bins[i].Count,
                                CellOf(body, i, 4, Fixed(histogram.Bins[i].Count, 1))});
    }
    step.Note = onBounds.empty()
                    ? "ни одно значение не лежит на внутренней границе; x(1) считается в первом "
                      "интервале, x(n) — в последнем"
                    : [&] {
                          std::string note;
                          for (const std::string& text : onBounds) {
                              note += (note.empty() ? "" : "; ") + text;
                          }
                          return note + "; x(1) считается в первом интервале, x(n) — в последнем";
                      }();
    const std::string elided = ElidedNote(k);
    if (!elided.empty()) {
        step.Note += "; " + elided;
    }
    return step;
}

// The boundaries of the equal-probability histogram of a value series: between the groups of M
// ordered values, the ordered values found by the accumulated frequencies.
WorkingStep ProbabilityBoundsStep(const GroupedSample& sample, const GroupedHistogram& histogram,
                                  const Rows& body) {
    const std::vector<std::int64_t> accumulated = Accumulated(sample);
    const std::size_t k = histogram.Bins.size();
    const std::int64_t m = histogram.ExactValuesPerInterval;
    WorkingStep step;
    step.What = "Границы интервалов: посередине между соседними группами по M значений";
    step.Formula = k == 1 ? "A_{1} = x(1); B_{1} = x(n)"
                          : "A_{1} = x(1); A_{j} = B_{j−1} = (x((j − 1)·M) + x((j − 1)·M + 1)) / "
                            "2; B_{k} = x(n)";
    step.Rows.push_back({"граница", "как получена", "значение", "в таблице"});
    // A boundary past the end of the list reads as 0 here, so a list shorter than k + 1 does not
    // lead to a read outside it.
    const auto bound = [&](std::size_t j) {
        return j < histogram.Bounds.size() ? histogram.Bounds[j] : 0.0;
    };
    // k intervals have k + 1 boundaries: row 0 is the lower end, row k the upper end, and each row
    // between is at once the end of interval j and the start of interval j + 1.
    AddShownRows(step.Rows, k + 1, 4, [&](std::size_t j) {
        if (j == 0) {
            return std::vector<std::string>{"A_{1}", "x(1)", FloatToStr(bound(0)),
                                            CellOf(body, 0, 1, Fixed(bound(0), 2))};
        }
        if (j == k) {
            // The upper end has no interval after it, so its text comes from the B column of the
            // last row, while the other boundaries are read from the A column of row j. The caller
            // comes here only with k above 0, which keeps k − 1 valid.
            return std::vector<std::string>{Indexed("B", k), "x(n)", FloatToStr(bound(k)),
                                            CellOf(body, k - 1, 2, Fixed(bound(k), 2))};
        }
        // The last ordered value of the first j groups. With M = 5 and j = 2 it is 10, so A_{3} =
        // B_{2} = (x(10) + x(11)) / 2. The product is formed in 64 bits because M itself may not
        // fit in 32.
        const std::int64_t at = static_cast<std::int64_t>(j) * m;
        return std::vector<std::string>{
            Indexed("A", j + 1) + " = " + Indexed("B", j),
            "(x(" + WholeText(at) + ") + x(" + WholeText(at + 1) + ")) / 2 = (" +
                TermText(FloatToStr(OrderedValue(sample, accumulated, at))) + " + " +
                TermText(FloatToStr(OrderedValue(sample, accumulated, at + 1))) + ") / 2",
            FloatToStr(bound(j)), CellOf(body, j, 1, Fixed(bound(j), 2))};
    });
    step.Note = "x(i) — i-е по порядку значение: значение группы, накопленная частота которой "
                "впервые достигает i; границы берутся без округления, таблица показывает их с "
                "двумя знаками";
    const std::string elided = ElidedNote(k + 1);
    if (!elided.empty()) {
        step.Note += "; " + elided;
    }
    return step;
}

// The bounds, widths, counts, frequencies and densities of one histogram, with their controls,
// as its table shows them.
void HistogramSteps(const GroupedSample& sample, const GroupedHistogram& histogram,
                    const std::string& title, std::vector<WorkingStep>& steps) {
    const std::int64_t n = sample.Total();
    const std::string nText = WholeText(n);
    // The table is made before the title is added, so if making it throws, the steps are still
    // untouched and Histogram can tell that the title is missing.
    const Rows body = BodyOf(TableOf(histogram));
    // The number of intervals really formed, which can differ from histogram.IntervalCount when
    // the histogram could not be completed.
    const std::size_t k = histogram.Bins.size();
    const bool intervals = sample.Kind == GroupedKind::Intervals;
    steps.push_back(Heading(title));
    // The lambdas below fix the table's columns: 1 and 2 are the boundaries, 3 the width, 4 the
    // count, 5 the relative frequency and 6 the density. A change in the column order of the table
    // must be followed here, in ValueCountsStep and in ProbabilityBoundsStep.
    const auto text = [&](std::size_t i, std::size_t col, const std::string& unreached) {
        return CellOf(body, i, col, unreached);
    };
    const auto lowText = [&](std::size_t i) { return text(i, 1, Fixed(histogram.Bins[i].Low, 2)); };
    const auto highText = [&](std::size_t i) {
        return text(i, 2, Fixed(histogram.Bins[i].High, 2));
    };
    const auto widthOf = [&](std::size_t i) { return histogram.Bins[i].Width; };
    const auto widthText = [&](std::size_t i) { return text(i, 3, NonZeroFixed(widthOf(i), 3)); };
    const auto countText = [&](std::size_t i) {
        return text(i, 4, Fixed(histogram.Bins[i].Count, 1));
    };
    const auto relativeText = [&](std::size_t i) {
        return text(i, 5, NonZeroFixed(histogram.Bins[i].Relative, 2));
    };
    const auto densityText = [&](std::size_t i) {
        return text(i, 6, NonZeroFixed(histogram.Bins[i].Density, 4));
    };

    // The three branches differ only in where boundaries and counts come from: given with the
    // series, cut at equal widths, or cut after equal numbers of values. Widths, relative
    // frequencies, densities and controls are then worked the same way for all of them.
    if (intervals) {
        WorkingStep step;
        step.What = "Заданные интервалы и их частоты";
        step.Formula = "V_{j} = n_{j}";
        step.Rows.push_back({"j", "A_{j}", "B_{j}", "V_{j}"});
        AddShownRows(step.Rows, k, 4, [&](std::size_t i) {
            return std::vector<std::string>{Number(i + 1), lowText(i), highText(i), countText(i)};
        });
        for (std::size_t i : ShownRows(k)) {
            step.Numbers.push_back({Indexed("A", i + 1), histogram.Bins[i].Low, lowText(i)});
            step.Numbers.push_back({Indexed("B", i + 1), histogram.Bins[i].High, highText(i)});
            step.Numbers.push_back({Indexed("V", i + 1), histogram.Bins[i].Count, countText(i)});
        }
        step.Note = "интервалы ряда — интервалы гистограммы: частота интервала — его n_{j}";
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
    } else if (!histogram.EqualProbability) {
        // Groups of frequency 0 at the ends are no part of the sample, so x(1) and x(n) are taken
        // from the first and last groups that do occur.
        const auto [first, last] = Occurring(sample);
        const double low = sample.Groups[first].Low;
        const double high = sample.Groups[last].Low;
        const auto kValue = static_cast<Extended>(std::max<std::size_t>(k, 1));
        // The intervals share one width, so the first bin's stands for h, and its text is the
        // table's. The quotient is needed only when no bin was formed; the lower limit of 1 on
        // kValue keeps its divisor from being 0.
        const Extended h =
            k > 0 ? histogram.Bins[0].Width : (static_cast<Extended>(high) - low) / kValue;
        const std::string hText = k > 0 ? widthText(0) : NonZeroFixed(h, 3);
        WorkingStep width =
            EquationStep("Ширина интервала", "h = (x(n) − x(1)) / k",
                         "(" + TermText(FloatToStr(high)) + " − " + TermText(FloatToStr(low)) +
                             ") / " + WholeText(static_cast<Whole>(histogram.IntervalCount)),
                         hText,
                         {{"x(n)", high, FloatToStr(high)},
                          {"x(1)", low, FloatToStr(low)},
                          {"k", static_cast<Extended>(histogram.IntervalCount),
                           WholeText(histogram.IntervalCount)},
                          {"h", h, hText}});
        width.Note = "x(1) и x(n) — наименьшее и наибольшее значения с частотой больше нуля";
        steps.push_back(std::move(width));
        if (k > 0) {
            WorkingStep bounds;
            bounds.What = "Границы интервалов подсчёта";
            bounds.Formula = "a_{0} = x(1); a_{j} = a_{j−1} + h; a_{k} = x(n)";
            bounds.Rows.push_back({"j", "a_{j}", "A_{j} в таблице", "B_{j} в таблице"});
            // Row j is a boundary between two intervals: the A beside it belongs to interval j + 1
            // and the B to interval j. Hence the dashes: the last boundary starts no interval and
            // the first one ends none.
            AddShownRows(bounds.Rows, k + 1, 4, [&](std::size_t j) {
                const double a = j < histogram.Bounds.size() ? histogram.Bounds[j] : 0.0;
                return std::vector<std::string>{Number(j), FloatToStr(a), j < k ? lowText(j) : "—",
                                                j > 0 ? highText(j - 1) : "—"};
            });
            for (std::size_t i : ShownRows(k)) {
                bounds.Numbers.push_back({Indexed("A", i + 1), histogram.Bins[i].Low, lowText(i)});
                bounds.Numbers.push_back(
                    {Indexed("B", i + 1), histogram.Bins[i].High, highText(i)});
            }
            bounds.Note = "внутренние границы подсчёта — по тому же правилу, что у выборки "
                          "(округлённые до трёх знаков после запятой); таблица показывает "
                          "номинальные границы с двумя знаками";
            steps.push_back(std::move(bounds));
            steps.push_back(ValueCountsStep(sample, histogram, body));
        }
    } else if (k > 0) {
        const std::int64_t m = histogram.ExactValuesPerInterval;
        WorkingStep groups;
        groups.What = "Группы: по M значений вариационного ряда подряд, последняя — остальные";
        groups.Formula = k == 1 ? "V_{1} = n" : "V_{j} = M, j < k; V_{k} = n − (k − 1)·M";
        groups.Rows.push_back({"j", "значения", "V_{j}"});
        AddShownRows(groups.Rows, k, 3, [&](std::size_t i) {
            const std::int64_t from = static_cast<std::int64_t>(i) * m + 1;
            // Every group but the last takes exactly M values, and the last runs on to n. With n =
            // 23, M = 5 and k = 4 the groups are x(1) … x(5), x(6) … x(10), x(11) … x(15) and
            // x(16) … x(23), so V_{4} = 23 − 15 = 8.
            const std::int64_t to = i + 1 < k ? from + m - 1 : n;
            return std::vector<std::string>{Number(i + 1),
                                            "x(" + WholeText(from) + ") … x(" + WholeText(to) + ")",
                                            countText(i)};
        });
        for (std::size_t i : ShownRows(k)) {
            groups.Numbers.push_back({Indexed("V", i + 1), histogram.Bins[i].Count, countText(i)});
        }
        groups.Note = "M = " + WholeText(m);
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            groups.Note += "; " + elided;
        }
        steps.push_back(std::move(groups));
        steps.push_back(ProbabilityBoundsStep(sample, histogram, body));
    }
    // Without intervals there is nothing to divide or add up, so the working ends with the reason,
    // if one is given. Everything after this point may count on k being at least 1.
    if (k == 0) {
        if (!histogram.NotApplicable.empty()) {
            steps.push_back(Heading(title + " не строится", histogram.NotApplicable));
        }
        return;
    }

    // Widths; a width of 0 ends what the histogram can form.
    {
        WorkingStep step;
        step.What = "Ширины интервалов";
        step.Formula = "h_{j} = B_{j} − A_{j}";
        step.Rows.push_back({"j", "B_{j} − A_{j}", "h_{j}"});
        AddShownRows(step.Rows, k, 3, [&](std::size_t i) {
            // The difference is written with the bins' own boundaries rather than the table's
            // two-digit ones, so that h can be followed even where rounding would hide a narrow
            // interval.
            return std::vector<std::string>{Number(i + 1),
                                            TermText(FloatToStr(histogram.Bins[i].High)) + " − " +
                                                TermText(FloatToStr(histogram.Bins[i].Low)),
                                            widthText(i)};
        });
        for (std::size_t i : ShownRows(k)) {
            step.Numbers.push_back({Indexed("h", i + 1), widthOf(i), widthText(i)});
        }
        step.Note = ElidedNote(k);
        steps.push_back(std::move(step));
    }
    // The controls are made only for a histogram that was completed: no reason against it and as
    // many bins as were planned. One cut short need not hold all n values, and its sums would then
    // miss n and 1 without any error in the arithmetic.
    const bool whole =
        histogram.NotApplicable.empty() && static_cast<std::int32_t>(k) == histogram.IntervalCount;
    // Taken for all k intervals, not just the rows shown, because the control has to add up every
    // count.
    std::vector<Extended> counts;
    std::vector<std::string> countTexts;
    for (std::size_t i = 0; i < k; ++i) {
        counts.push_back(histogram.Bins[i].Count);
        countTexts.push_back(countText(i));
    }
    if (whole) {
        WorkingStep control = working::SumOfCountsControl(counts, countTexts, n);
        // Replaces the substitution that came with the control by the terms as GroupTerms lays
        // them out; the control's sum is not touched.
        control.Substituted = GroupTerms(k, [&](std::size_t i) { return countTexts[i]; });
        steps.push_back(std::move(control));
    }
    {
        WorkingStep step;
        step.What = "Относительные частоты";
        step.Formula = "p*_{j} = V_{j} / n";
        step.Rows.push_back({"j", "V_{j} / n", "p*_{j}"});
        AddShownRows(step.Rows, k, 3, [&](std::size_t i) {
            return std::vector<std::string>{Number(i + 1), countTexts[i] + " / " + nText,
                                            relativeText(i)};
        });
        for (std::size_t i : ShownRows(k)) {
            step.Numbers.push_back(
                {Indexed("p*", i + 1), histogram.Bins[i].Relative, relativeText(i)});
        }
        step.Note = "p*_{j} округлены до двух знаков, как в таблице";
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
    }
    if (whole) {
        // Two sums are kept: one of the unrounded values and one of the texts a reader can add up.
        // They can differ by rounding alone: three intervals with a third of the values each show
        // 0.33 and add up to 0.99, while the exact sum is 1.
        Extended exact = 0;
        Extended shown = 0;
        for (std::size_t i = 0; i < k; ++i) {
            exact += histogram.Bins[i].Relative;
            shown += ShownValue(relativeText(i));
        }
        steps.push_back(working::UnitSumControl(
            "Контроль: сумма относительных частот равна 1", "Σp*_{j}",
            GroupTerms(k, [&](std::size_t i) { return relativeText(i); }), exact, shown, 2,
            "Σp*_{j} = ΣV_{j} / n = 1", "сумма частот не равна объёму выборки"));
    }
    {
        WorkingStep step;
        step.What = "Плотности относительных частот (высоты столбцов)";
        step.Formula = "f*_{j} = p*_{j} / h_{j} = V_{j} / (n·h_{j})";
        step.Rows.push_back({"j", "V_{j} / (n·h_{j})", "f*_{j}"});
        AddShownRows(step.Rows, k, 3, [&](std::size_t i) {
            // The full width goes into the substitution, not its three-digit text. For V = 4, n =
            // 20 and h = 0.5 the density is 4 / (20·0.5) = 0.4, the same as p* / h = 0.2 / 0.5.
            const std::string how =
                countTexts[i] + " / (" + nText + "·" + FloatToStr(widthOf(i)) + ")";
            // A zero width leaves the quotient without a value, so the row says so in words; the
            // loop below likewise gives no typed number for that interval.
            if (widthOf(i) == 0) {
                return std::vector<std::string>{Number(i + 1), how, "не определена"};
            }
            return std::vector<std::string>{Number(i + 1), how, densityText(i)};
        });
        for (std::size_t i : ShownRows(k)) {
            if (widthOf(i) != 0) {
                step.Numbers.push_back(
                    {Indexed("f*", i + 1), histogram.Bins[i].Density, densityText(i)});
            }
        }
        step.Note = "ширины подставлены с 15 значащими цифрами; f*_{j} округлены до четырёх знаков";
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
    }
    // A column's area is its density times its width, which gives back p*, so the areas add up to
    // 1 as well. The shown sum multiplies two rounded texts and so carries the rounding of both
    // factors.
    if (whole) {
        Extended exact = 0;
        Extended shown = 0;
        for (std::size_t i = 0; i < k; ++i) {
            exact += histogram.Bins[i].Density * widthOf(i);
            shown += ShownValue(densityText(i)) * ShownValue(widthText(i));
        }
        steps.push_back(working::UnitSumControl(
            "Контроль: сумма площадей столбцов равна 1", "Σf*_{j}·h_{j}",
            GroupTerms(k, [&](std::size_t i) { return densityText(i) + "·" + widthText(i); }),
            exact, shown, 4, "Σf*_{j}·h_{j} = ΣV_{j} / n = 1",
            "площади столбцов не складываются в 1"));
    }
    // Reached with bins present but the histogram not completed: the steps that could be worked
    // stay, and the reason closes them. The case of no bins has already returned above, so the
    // reason is not given twice.
    if (!histogram.NotApplicable.empty()) {
        steps.push_back(Heading(title + " не строится", histogram.NotApplicable));
    }
}

// Each histogram on its own: one that cannot be formed says why and leaves the other standing.
void Histogram(const GroupedSample& sample, const std::string& title,
               GroupedHistogram (*form)(const GroupedSample&, const Conventions&),
               const Conventions& conventions, std::vector<WorkingStep>& steps) {
    // The size on entry tells the handler whether HistogramSteps got as far as adding the title.
    // Nothing is rolled back: steps added before a failure are kept and the failure follows them.
    const std::size_t from = steps.size();
    try {
        HistogramSteps(sample, form(sample, conventions), title, steps);
    } catch (const std::exception& error) {
        // True when the failure came from forming the histogram or its table, both of which
        // precede the title. Adding it here makes a failed histogram start with the same title as
        // a finished one.
        if (steps.size() == from) {
            steps.push_back(Heading(title));
        }
        steps.push_back(FailedStep(title + " не строится", error));
    }
}

} // namespace

WorkingSection IntervalsSection(const GroupedSample& sample, const Conventions& conventions) {
    WorkingSection section{WorkingTopic::Intervals, GroupedTitle(WorkingTopic::Intervals), {}};
    std::vector<WorkingStep>& steps = section.Steps;
    const std::int64_t n = sample.Total();
    // Given intervals leave nothing to choose: k is the number of groups, the histogram stands on
    // them as they are, and the equal-probability one is replaced by a heading with the reason.
    if (sample.Kind == GroupedKind::Intervals) {
        const auto k = static_cast<std::int64_t>(sample.Groups.size());
        WorkingStep count =
            EquationStep("Число интервалов — число заданных интервалов ряда", "k", {}, WholeText(k),
                         {{"k", static_cast<Extended>(k), WholeText(k)}});
        count.Note = "у интервального ряда интервалы заданы, k по правилу не выбирается";
        steps.push_back(std::move(count));
        Histogram(sample, "Гистограмма на заданных интервалах", &GroupedEqualIntervalHistogram,
                  conventions, steps);
        std::string limits;
        // The text of the limits can itself fail to form; the error's message then becomes the
        // note, and the section is still returned with the histogram already worked.
        try {
            limits = GroupedLimitsText(sample);
        } catch (const std::exception& error) {
            limits = error.what();
        }
        steps.push_back(Heading("Равновероятностная гистограмма не строится", limits));
        return section;
    }
    try {
        // M in full: a total beyond some 6·10^10 gives an M beyond 32 bits.
        const WideIntervalChoice choice = ChooseWideIntervalCount(n, conventions);
        working::IntervalCountSteps(n, choice.IntervalCount, choice.ValuesPerInterval, conventions,
                                    steps);
    } catch (const std::exception& error) {
        // Without a number of intervals neither histogram is attempted, so the section ends with
        // this failure. Past this point each Histogram call catches its own errors, and one
        // failing does not stop the other.
        steps.push_back(FailedStep("Число интервалов не выбрано", error));
        return section;
    }
    Histogram(sample, "Равноинтервальная гистограмма", &GroupedEqualIntervalHistogram, conventions,
              steps);
    Histogram(sample, "Равновероятностная гистограмма", &GroupedEqualProbabilityHistogram,
              conventions, steps);
    return section;
}

WorkingSection DistributionSection(const GroupedSample& sample) {
    WorkingSection section{
        WorkingTopic::DistributionFunction, GroupedTitle(WorkingTopic::DistributionFunction), {}};
    std::vector<WorkingStep>& steps = section.Steps;
    const std::int64_t n = sample.Total();
    const std::string nText = WholeText(n);
    // Both are declared outside the try block because all the working below reads them; if either
    // cannot be formed, the section holds just the failed step.
    GroupedDistribution distribution;
    Rows body;
    try {
        distribution = GroupedDistributionOf(sample);
        body = BodyOf(TableOf(distribution));
    } catch (const std::exception& error) {
        steps.push_back(FailedStep("Функция распределения не построена", error));
        return section;
    }
    const std::vector<GroupedDistributionPoint>& points = distribution.Points;
    // An interval series has its points at the ends of intervals, and their accumulated
    // frequencies come ready from the distribution. A value series needs the counts below each
    // value, which are worked out further down.
    if (sample.Kind == GroupedKind::Intervals) {
        WorkingStep step;
        step.What = "Накопленные частоты на концах интервалов (огива)";
        step.Formula = "F*(b_{i}) = (n_{1} + … + n_{i}) / n";
        step.Rows.push_back({"x", "накопленная частота / n", "F*(x)"});
        AddShownRows(step.Rows, points.size(), 3, [&](std::size_t i) {
            return std::vector<std::string>{CellOf(body, i, 0, FloatToStr(points[i].X)),
                                            CellOf(body, i, 1, WholeText(points[i].Accumulated)) +
                                                " / " + nText,
                                            CellOf(body, i, 2, FloatToStr(points[i].Relative))};
        });
        for (std::size_t i : ShownRows(points.size())) {
            const std::string x = CellOf(body, i, 0, FloatToStr(points[i].X));
            step.Numbers.push_back({"F*(" + x + ")", points[i].Relative,
                                    CellOf(body, i, 2, FloatToStr(points[i].Relative))});
        }
        step.Note = "у интервального ряда значения внутри интервалов неизвестны: известна доля "
                    "значений левее каждого конца интервала; между концами F*(x) заменяется "
                    "ломаной (огивой), F*(a_{1}) = 0";
        const std::string elided = ElidedNote(points.size());
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
        if (!points.empty()) {
            const GroupedDistributionPoint& last = points.back();
            WorkingStep control;
            control.What = "Контроль: накопленная частота последнего конца равна объёму выборки";
            control.Formula = "n_{1} + … + n_{k}";
            control.Result = WholeText(last.Accumulated);
            // The last accumulated frequency takes in every interval, so it must be n. The
            // comparison is between whole numbers and needs no tolerance.
            control.Check = last.Accumulated == n ? WorkingCheck::Holds : WorkingCheck::Fails;
            control.Note = last.Accumulated == n ? "= n = " + nText + ", F*(b_{k}) = 1"
                                                 : "≠ n = " + nText + ": часть частот не накоплена";
            control.Numbers = {{"n", static_cast<Extended>(n), nText}};
            steps.push_back(std::move(control));
        }
        return section;
    }
    // A value series: F*(x) is the part of the values below x, a step at each value.
    WorkingStep step;
    step.What = "Значения эмпирической функции распределения";
    step.Formula = "F*(x) = n_{x} / n";
    step.Rows.push_back({"x", "n_{x} / n", "F*(x)"});
    // The table's rows: "<x1", then each point, then ">xk".
    std::vector<std::int64_t> below;
    std::vector<double> at;
    // The row before the first value: no value lies below it, so its count is 0. The lists below
    // and at are filled side by side, one entry in each per table row, and must stay the same
    // length.
    below.push_back(0);
    at.push_back(points.empty() ? 0.0 : points.front().X);
    {
        std::size_t group = 0;
        std::int64_t sum = 0;
        for (const GroupedDistributionPoint& point : points) {
            // The group index only moves forward, so one pass serves all points, provided that
            // groups and points both ascend. The strict comparison leaves out the value itself:
            // values 1, 2, 4 with frequencies 2, 3, 5 have 0, 2 and 5 values below them, hence F*
            // = 0, 0.2 and 0.5 before each jump.
            while (group < sample.Groups.size() && sample.Groups[group].Low < point.X) {
                sum += sample.Groups[group].Frequency;
                ++group;
            }
            below.push_back(sum);
            at.push_back(point.X);
        }
    }
    // At this point below has two entries, for the leading row and the single value, so the test
    // asks for a table of four rows. The extra entry, again with no values below it, keeps the
    // closing row level with the table's last one.
    if (points.size() == 1 && body.size() == below.size() + 2) {
        // All values equal: the table shows x(n) = x(1) once more, as the raw table does.
        below.push_back(0);
        at.push_back(points.front().X);
    }
    // The closing row, for x above the largest value, has all n values below it, so F* = 1.
    below.push_back(n);
    at.push_back(points.empty() ? 0.0 : points.back().X);
    // The longer of the two decides, so no row is lost if the table and the counts differ in
    // length. A row past the counts takes n, and one past the values has an empty fallback for x.
    const std::size_t rows = std::max(body.size(), below.size());
    AddShownRows(step.Rows, rows, 3, [&](std::size_t r) {
        const std::int64_t count = r < below.size() ? below[r] : n;
        return std::vector<std::string>{
            CellOf(body, r, 0, r < at.size() ? FloatToStr(at[r]) : ""),
            WholeText(count) + " / " + nText,
            CellOf(body, r, 1, FloatToStr(static_cast<Extended>(count) / n))};
    });
    for (std::size_t r : ShownRows(rows)) {
        const std::int64_t count = r < below.size() ? below[r] : n;
        std::string x = CellOf(body, r, 0, r < at.size() ? FloatToStr(at[r]) : "");
        // The end rows carry their sign in the cell, so "<3" becomes "x < 3" and the label reads
        // F*(x < 3). The test for an empty text comes first because front() needs at least one
        // character.
        if (!x.empty() && (x.front() == '<' || x.front() == '>')) {
            x = std::string("x ") + x.front() + " " + x.substr(1);
        }
        step.Numbers.push_back({"F*(" + x + ")",
                                static_cast<Extended>(count) / static_cast<Extended>(n),
                                CellOf(body, r, 1, FloatToStr(static_cast<Extended>(count) / n))});
    }
    step.Note = "n_{x} — сумма частот значений, меньших x; в каждом значении x_{i} F*(x) "
                "скачком возрастает на n_{i} / n, таблица показывает значение до скачка; первая "
                "и последняя строки — для x ≤ x_{1} и x > x_{k}";
    const std::string elided = ElidedNote(rows);
    if (!elided.empty()) {
        step.Note += "; " + elided;
    }
    steps.push_back(std::move(step));
    return section;
}

} // namespace pelor::grouped_working
