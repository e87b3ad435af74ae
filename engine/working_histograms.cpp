// SPDX-License-Identifier: MIT
// The working of k and M, of both histograms and of F*(x). Every number shown in a table is
// taken from the table's own builder, so that the working and the table can never disagree;
// the rest (which values lie on a boundary, the candidates for k) is recomputed here and laid
// beside it.
#include "working.h"

#include "builder_helpers.h"
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "failure_explanation.h"
#include "float_checks.h"
#include "working_parts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <numeric>
#include <utility>

namespace pelor {

namespace {

using builder::Fixed;
using builder::NonZeroFixed;
using builder::X;
using working::SumOfCountsControl;
using working::UnitSumControl;

using Rows = std::vector<std::vector<std::string>>;

// Full-precision texts, for the numbers a hand recomputation needs whole.
std::string Long(Extended value) {
    return FloatToStr(value);
}

// The braces keep an index of several digits together as one subscript: symbol "p*" with j = 12
// gives "p*_{12}".
std::string Indexed(std::string_view symbol, std::int32_t j) {
    return std::string(symbol) + "_{" + IntToStr(j) + "}";
}

// The separator goes in before a text once something has been collected, so there is none at
// either end, and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += text;
    }
    return joined;
}

// What a builder delivered before it ended, row by row; failed tells whether it ended with an
// error (a division by zero at a width 0) rather than after its last row.
struct Delivered {
    // Addressed by the row and column numbers the builder reports. The steps read interval j from
    // row j, so row 0 is not an interval. In both histogram tables column 1 is the left boundary,
    // 2 the right one, 4 the count, 5 the relative frequency and 6 the density; the
    // equal-probability steps also read the width from column 3.
    Rows rows;
    bool failed = false;
    // Coordinates outside what was delivered give an empty string instead of an error, so callers
    // may ask for rows that the builder did not reach.
    std::string Cell(std::size_t row, std::size_t col) const {
        return row < rows.size() && col < rows[row].size() ? rows[row][col] : std::string();
    }
    /// The cell, or for a cell the builder did not reach (after an interval of width 0) the
    /// text it would have written there.
    std::string CellOr(std::size_t row, std::size_t col, const std::string& unreached) const {
        const std::string text = Cell(row, col);
        return text.empty() ? unreached : text;
    }
};

// Runs a table builder with a callback that stores its cells instead of displaying them. The
// storage grows as cells arrive, so the number of rows need not be known beforehand. When the
// builder throws, the cells already written stay: for an interval of width 0 that still includes
// its boundaries and its count, which the steps go on to show. The exception goes no further, so
// the caller has to recognise such a case itself, as the steps do by testing the width.
template <typename Builder> Delivered Collect(const TSampleStats& stats, Builder builder) {
    Delivered delivered;
    try {
        builder(stats, [&](int row, int col, const std::string& text) {
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(col);
            if (delivered.rows.size() <= r) {
                delivered.rows.resize(r + 1);
            }
            if (delivered.rows[r].size() <= c) {
                delivered.rows[r].resize(c + 1);
            }
            delivered.rows[r][c] = text;
        });
    } catch (const std::exception&) {
        delivered.failed = true;
    }
    return delivered;
}

// "1 значение", "3 значения", "10 значений".
std::string ValuesText(std::int32_t count) {
    // Russian picks the form of the noun by the last digit, except that 11 to 14 take the plural
    // form. So 21 gives "21 значение" and 22 gives "22 значения", but 11, 12 and 112 all take
    // "значений", which is why the last two digits are looked at as well.
    const std::int32_t last = count % 10;
    const std::int32_t lastTwo = count % 100;
    const char* word = "значений";
    if (last == 1 && lastTwo != 11) {
        word = "значение";
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        word = "значения";
    }
    return IntToStr(count) + " " + word;
}

// A step with nothing but a title; it separates the two histograms within one list of steps.
WorkingStep Heading(std::string what) {
    WorkingStep step;
    step.What = std::move(what);
    return step;
}

// ----- k and M -----

// The distance of n / c from the nearest whole number, as the exact fraction |[n/c]·c − n| / c
// in lowest terms, which is how the rule is read by hand ("1/3", "0").
struct Distance {
    // Value is the floating-point distance kept for the Numbers of a step, Text the reduced
    // fraction that the reader sees.
    Extended Value;
    std::string Text;
};

std::int64_t NearestWhole(Extended q) {
    // llrintl follows the current rounding mode, which by default takes a half to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. The candidates for k and their distances both go
    // through this function.
    return static_cast<std::int64_t>(std::llrintl(q));
}

// The numerator is worked out in whole numbers, so the fraction carries no rounding error. For n =
// 10 and c = 3 the nearest whole number is 3, the numerator |3·3 − 10| = 1, and the text "1/3".
// For n = 14 and c = 4 it is 4, the numerator 2, and the common divisor 2 turns 2/4 into "1/2".
// The candidate c must not be 0.
Distance DistanceOf(std::int64_t n, std::int32_t c) {
    const Extended q = static_cast<Extended>(n) / static_cast<Extended>(c);
    const std::int64_t nearest = NearestWhole(q);
    const std::int64_t numerator = std::llabs(nearest * c - n);
    const Extended value = std::fabs(static_cast<Extended>(nearest) - q);
    // Handled apart because gcd(0, c) is c, and the fraction would otherwise read "0/1".
    if (numerator == 0) {
        return {value, "0"};
    }
    const std::int64_t divisor = std::gcd(numerator, std::int64_t{c});
    return {value, working::CountText(numerator / divisor) + "/" + working::CountText(c / divisor)};
}

std::string Short(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 6, 0);
}

// The distances of n / c from the nearest whole number, a row per candidate, and the choice of
// k among them, said in a step of its own.
void DistanceSteps(std::int64_t n, const std::vector<std::int32_t>& candidates, std::int32_t k,
                   std::string rule, std::vector<WorkingStep>& steps) {
    // k is passed in already chosen; these steps set the distances beside it and do not choose
    // again. The caller words the rule for ties, since that differs between small and large
    // samples. The order of the candidates fixes their indices c_{1}, c_{2} and so on, so it must
    // match the step that introduced them.
    const std::string nText = working::CountText(n);
    WorkingStep distances;
    distances.What = "Расстояние частного n / c до ближайшего целого для каждого кандидата";
    distances.Formula = "d(c) = |[n / c] − n / c|";
    distances.Rows.push_back({"c", "|[n / c] − n / c|", "d(c)"});
    std::vector<std::string> compared;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::int32_t c = candidates[i];
        const Distance d = DistanceOf(n, c);
        const Extended q = static_cast<Extended>(n) / static_cast<Extended>(c);
        distances.Rows.push_back(
            {IntToStr(c),
             "|" + working::CountText(NearestWhole(q)) + " − " + nText + "/" + IntToStr(c) + "|",
             d.Text});
        distances.Numbers.push_back(
            {"d(" + Indexed("c", static_cast<std::int32_t>(i) + 1) + ")", d.Value, d.Text});
        compared.push_back("d(" + IntToStr(c) + ") = " + d.Text);
    }
    steps.push_back(std::move(distances));

    WorkingStep choice;
    choice.What = "Число интервалов: " + rule;
    choice.Formula = "k";
    choice.Result = IntToStr(k);
    choice.Note = Joined(compared, ", ");
    choice.Numbers = {{"k", static_cast<Extended>(k), IntToStr(k)}};
    steps.push_back(std::move(choice));
}

// ----- controls -----

// The text's value, for sums of what a table shows (texts the engine wrote itself).
Extended ShownValue(const std::string& text) {
    // A text that cannot be read counts as 0 in the sum, so an odd cell shows up as a wrong total
    // and does not stop the working.
    Extended value = 0;
    return TryStrToFloat(text, value) ? value : 0;
}

// The relative frequencies' sums, exact and as shown, for the control that they make 1.
struct FrequencySums {
    // Filled by RelativeFrequencyStep and then read by UnitSumControl. The step adds to whatever
    // is already there, so each histogram starts with a fresh object.
    std::vector<std::string> Texts;
    Extended Exact = 0;
    Extended Shown = 0;
};

// The step of the relative frequencies p*_{j} = V_{j} / n of the first `intervals` counts, each
// as the table shows it. `storedAsDouble`: the builder keeps p*_{j} as a double (so do its
// working and its sums) rather than in Extended.
WorkingStep RelativeFrequencyStep(const Delivered& table, const std::vector<Extended>& countValues,
                                  std::int32_t intervals, std::int32_t n, const std::string& nText,
                                  bool storedAsDouble, FrequencySums& sums) {
    WorkingStep step;
    step.What = "Относительные частоты";
    step.Formula = "p*_{j} = V_{j} / n";
    step.Rows.push_back({"j", "V_{j} / n", "p*_{j}"});
    for (std::int32_t j = 1; j <= intervals; ++j) {
        const Extended count = countValues[static_cast<std::size_t>(j - 1)];
        const Extended exact = count / static_cast<Extended>(n);
        // The value has to be rounded just as the builder rounds it, or the sum reported as exact
        // would belong to other numbers than the table's. The equal-interval steps pass true, the
        // equal-probability steps false.
        const Extended p = storedAsDouble ? Extended{StoreDouble(exact)} : exact;
        const std::string text = table.CellOr(j, 5, NonZeroFixed(p, 2));
        step.Rows.push_back({IntToStr(j), Long(count) + " / " + nText, text});
        step.Numbers.push_back({Indexed("p*", j), p, text});
        sums.Texts.push_back(text);
        sums.Exact += p;
        // This adds the numbers as printed, not as computed. Three frequencies of 1/3 printed as
        // 0.33 add up to 0.99 here while Exact stays at 1 within rounding, and UnitSumControl
        // explains the gap.
        sums.Shown += ShownValue(text);
    }
    step.Note = "p*_{j} округлены до двух знаков, как в таблице";
    return step;
}

// ----- equal-interval histogram -----

bool RiseStrictly(const std::vector<double>& bounds) {
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        // Two equal neighbours already fail the test. Written as a negated "less than", it also
        // rejects a boundary that is not a number, which compares false with everything.
        if (!(bounds[j - 1] < bounds[j])) {
            return false;
        }
    }
    return true;
}

// The comparison is exact, without tolerance: a value is on a boundary when both are the same
// double. A value that merely prints like the boundary belongs wholly to one interval.
std::int32_t CountEqual(const TSampleStats& stats, double value) {
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        count += X(stats, i) == value ? 1 : 0;
    }
    return count;
}

// Both ends are excluded, so values on a boundary are left for CountEqual to find. The caller adds
// them whole or by halves, depending on whether it is an outer or an inner boundary.
std::int32_t CountInside(const TSampleStats& stats, double left, double right) {
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        count += left < X(stats, i) && X(stats, i) < right ? 1 : 0;
    }
    return count;
}

std::string Pieces(std::int32_t count) {
    return count > 1 ? " (" + IntToStr(count) + " шт.)" : "";
}

// Shows the width first, then the boundaries, counts, frequencies and densities, with a control
// after the counts, the frequencies and the densities. Printed cells are taken from the collected
// table where it has them, while the values beside them are recomputed. The caller must have
// checked the sample with Computed, because k is a divisor and x(1) and x(n) are read at once.
// Exceptions go on to IntervalsWorking, which keeps the steps added so far.
void EqualIntervalSteps(const TSampleStats& stats, std::vector<WorkingStep>& steps) {
    steps.push_back(Heading("Равноинтервальная гистограмма"));
    const std::int32_t n = stats.SampleSize;
    const std::int32_t k = stats.IntervalCount;
    const std::string nText = IntToStr(n);
    const double first = X(stats, 1);
    const double last = X(stats, n);
    // The difference and the division are both done in Extended and rounded to double once at the
    // end. Every boundary and density below uses this h, not the three-decimal text.
    const double h = StoreDouble((static_cast<Extended>(last) - static_cast<Extended>(first)) /
                                 static_cast<Extended>(k));
    const Delivered table = Collect(stats, EqualIntervalTableRows);
    const std::string hText = NonZeroFixed(h, 3);
    const std::string hLong = Long(h);
    {
        WorkingStep step;
        step.What = "Ширина интервала";
        step.Formula = "h = (x(n) − x(1)) / k";
        step.Substituted =
            "(" + TermText(Long(last)) + " − " + TermText(Long(first)) + ") / " + IntToStr(k);
        step.Result = hText;
        if (h == 0) {
            step.Note = "все значения выборки равны " + Long(first) + ": h = 0";
        } else if (static_cast<double>(ShownValue(hText)) != h) {
            step.Note = "точно h = " + hLong + "; таблица показывает h округлённым до " + hText +
                        ", дальше подставляется точное значение";
        }
        step.Numbers = {{"x(n)", last, Long(last)},
                        {"x(1)", first, Long(first)},
                        {"k", static_cast<Extended>(k), IntToStr(k)},
                        {"h", h, hText}};
        steps.push_back(std::move(step));
    }
    // With all values equal there are no intervals to walk through, so this branch shows what the
    // table has of its first row and returns. The division by n·h further down is thereby not
    // reached with h = 0.
    if (h == 0) {
        // The table still shows the first row's count and frequency before its density fails.
        const double count = EqualIntervalCounts(stats)[1];
        const std::string countText = table.CellOr(1, 4, Fixed(count, 1));
        {
            WorkingStep step;
            step.What = "Первый интервал вырождается в точку";
            step.Formula = "A_{1} = B_{1} = x(1)";
            step.Result = Long(first);
            step.Numbers = {{"A_{1}", first, table.CellOr(1, 1, Fixed(first, 2))},
                            {"B_{1}", first, table.CellOr(1, 2, Fixed(first, 2))}};
            step.Note =
                "в таблице: A_{1} = " + step.Numbers[0].Text + ", B_{1} = " + step.Numbers[1].Text;
            steps.push_back(std::move(step));
        }
        {
            WorkingStep step;
            step.What = "Частота: все значения совпадают с x(1) и считаются в первом интервале";
            step.Formula = "V_{1} = n";
            step.Result = countText;
            step.Numbers = {{"V_{1}", count, countText}};
            steps.push_back(std::move(step));
        }
        {
            const double p = StoreDouble(static_cast<Extended>(count) / n);
            const std::string text = table.CellOr(1, 5, NonZeroFixed(p, 2));
            WorkingStep step;
            step.What = "Относительная частота";
            step.Formula = "p*_{1} = V_{1} / n";
            step.Substituted = Long(count) + " / " + nText;
            step.Result = text;
            step.Numbers = {{"p*_{1}", p, text}};
            steps.push_back(std::move(step));
        }
        WorkingStep step;
        step.What = "Равноинтервальная гистограмма не строится";
        step.Note = "при h = 0 интервалы не образуются: все " + ValuesText(n) +
                    " совпадают, а плотность V_{j} / (n·h) — деление на нуль";
        steps.push_back(std::move(step));
        return;
    }

    // The counting boundaries as the builder counts with them, and the rule that makes them.
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    // Recomputes the boundaries by the rounding rule in order to learn whether the builder used
    // it. There are k + 1 of them, from a_{0} to a_{k}. With x(1) = 1, x(n) = 2 and k = 3, h is
    // 0.333…, so a_{1} = 1.333… stays unrounded, a_{2} = r(1.666…) = 1.667, and a_{3} = 2.
    std::vector<double> rounded(static_cast<std::size_t>(k) + 1);
    rounded[0] = first;
    if (k >= 2) {
        rounded[1] = StoreDouble(static_cast<Extended>(first) + h);
    }
    for (std::int32_t j = 2; j <= k - 1; ++j) {
        // Each inner boundary is rounded by printing and reading it back, and the next one starts
        // from the rounded value, so the order of the loop matters. For k of 1 or 2 the loop does
        // nothing.
        rounded[j] = StoreDouble(StrToFloat(Fixed(static_cast<Extended>(rounded[j - 1]) + h, 3)));
    }
    // The last boundary is x(n) itself and not one more addition of h, so accumulated rounding
    // cannot leave the largest value outside.
    rounded[k] = last;
    // The vectors must agree in every double. If they do not, the builder took other boundaries,
    // and the column of derivations and the note below switch to the wording for x(1) + j·h.
    const bool byRule = rounded == bounds;
    const bool strict = RiseStrictly(bounds);

    // The nominal boundaries the table shows: x(1) + h added once per row.
    std::vector<double> nominal(static_cast<std::size_t>(k) + 1);
    // These are added up step by step and stored as double each time, because one product j·h
    // could differ from the table in the last digit. They serve for display; the counting uses
    // bounds.
    nominal[0] = first;
    for (std::int32_t j = 1; j <= k; ++j) {
        nominal[j] = StoreDouble(static_cast<Extended>(nominal[j - 1]) + h);
    }
    {
        WorkingStep step;
        step.What = "Границы интервалов подсчёта";
        if (k == 1) {
            step.Formula = "a_{0} = x(1); a_{1} = x(n)";
        } else if (k == 2) {
            step.Formula = "a_{0} = x(1); a_{1} = x(1) + h; a_{2} = x(n)";
        } else {
            // Inner boundaries rounded by r start at a_{2}, so the range of j depends on k: k = 3
            // gives "j = 2", and k = 5 gives "j = 2…4".
            step.Formula = "a_{0} = x(1); a_{1} = x(1) + h; a_{j} = r(a_{j−1} + h), j = 2" +
                           (k > 3 ? "…" + IntToStr(k - 1) : std::string()) + "; a_{" + IntToStr(k) +
                           "} = x(n)";
        }
        step.Rows.push_back({"j", "a_{j}", "как получена", "в таблице"});
        for (std::int32_t j = 0; j <= k; ++j) {
            std::string how;
            if (j == 0) {
                how = "x(1)";
            } else if (j == k) {
                how = "x(n)";
            } else if (!byRule) {
                how = "x(1) + " + IntToStr(j) + "·h";
            } else if (j == 1) {
                how = "x(1) + h = " + TermText(Long(first)) + " + " + hLong;
            } else {
                how = "r(" + TermText(Long(bounds[j - 1])) + " + " + hLong + ") = r(" +
                      TermText(Long(static_cast<Extended>(bounds[j - 1]) + h)) + ")";
            }
            const std::string shown = Long(bounds[j]);
            step.Rows.push_back({IntToStr(j), shown, how, Fixed(nominal[j], 2)});
            step.Numbers.push_back({Indexed("a", j), bounds[j], shown});
        }
        if (byRule) {
            step.Note = "h подставлено с 15 значащими цифрами";
            if (k >= 3) {
                step.Note += "; внутренние границы начиная с a_{2} округляются до трёх знаков "
                             "после запятой, не более шести значащих цифр (r(v))";
            }
        } else {
            step.Note = "округлённые границы не возрастают строго (размах всего в несколько "
                        "шагов округления), поэтому для подсчёта взяты номинальные границы "
                        "x(1) + j·h";
        }
        step.Note += "; таблица показывает номинальные границы x(1) + j·h с двумя знаками";
        // A_{j} and B_{j} are the boundaries as the table prints them, so their values come from
        // nominal, while the a_{j} above carry the counting boundaries. The two sets can differ
        // slightly, and for that reason they have separate symbols.
        for (std::int32_t j = 1; j <= k; ++j) {
            step.Numbers.push_back(
                {Indexed("A", j), nominal[j - 1], table.CellOr(j, 1, Fixed(nominal[j - 1], 2))});
            step.Numbers.push_back(
                {Indexed("B", j), nominal[j], table.CellOr(j, 2, Fixed(nominal[j], 2))});
        }
        steps.push_back(std::move(step));
    }

    std::vector<Extended> countValues;
    std::vector<std::string> countTexts;
    {
        WorkingStep step;
        step.What = "Частоты интервалов";
        std::vector<std::string> onBoundaries;
        if (strict) {
            step.Formula = "V_{j} = (число значений внутри (a_{j−1}; a_{j})) + ½·(число "
                           "значений на внутренних границах a_{j−1}, a_{j})";
            step.Rows.push_back({"j", "a_{j−1} … a_{j}", "внутри", "на границах (по ½)", "V_{j}"});
            // Runs over the inner boundaries alone, since a value at x(1) or x(n) has no second
            // interval to share with. The remark for one boundary covers all values equal to it,
            // and Pieces gives their number when there are several.
            for (std::int32_t j = 1; j < k; ++j) {
                const std::int32_t on = CountEqual(stats, bounds[j]);
                if (on > 0) {
                    onBoundaries.push_back("значение " + Long(bounds[j]) + Pieces(on) +
                                           " лежит на границе a_{" + IntToStr(j) +
                                           "} и засчитывается по ½ в интервалы " + IntToStr(j) +
                                           " и " + IntToStr(j + 1));
                }
            }
        } else {
            step.Formula = "V_{j} = число значений x, для которых a_{j−1} < x ≤ a_{j}";
            step.Rows.push_back({"j", "a_{j−1} … a_{j}", "V_{j}"});
        }
        for (std::int32_t j = 1; j <= k; ++j) {
            const double left = bounds[j - 1];
            const double right = bounds[j];
            // The builder's counts are indexed from 1, whereas countValues is filled from 0; later
            // code therefore reads countValues at j − 1. The count shown is the builder's own, and
            // the breakdown below is set beside it.
            const double count = counts[static_cast<std::size_t>(j)];
            const std::string countText = Fixed(count, 1);
            const std::string range = TermText(Long(left)) + " … " + TermText(Long(right));
            countValues.push_back(count);
            countTexts.push_back(countText);
            step.Numbers.push_back({Indexed("V", j), count, countText});
            if (!strict) {
                step.Rows.push_back({IntToStr(j), range, countText});
                continue;
            }
            // Whole: strictly inside, and x(1) in the first interval, x(n) in the last.
            std::int32_t whole = CountInside(stats, left, right);
            // CountInside leaves out both ends, so x(1) has to be added to the first interval and
            // x(n) to the last. With k = 1 both additions apply to the same interval; x(1) and
            // x(n) differ here because h is not 0, so no value is counted twice.
            if (j == 1) {
                whole += CountEqual(stats, first);
            }
            if (j == k) {
                whole += CountEqual(stats, last);
            }
            std::vector<std::string> named;
            // Counts the values on the two inner boundaries of this interval; each contributes one
            // half here and the other half to the neighbour. The outer ends are skipped by the
            // conditions on j, as they are already in whole.
            std::int32_t halves = 0;
            if (j >= 2) {
                const std::int32_t on = CountEqual(stats, left);
                halves += on;
                if (on > 0) {
                    named.push_back(Long(left) + Pieces(on) + " на a_{" + IntToStr(j - 1) + "}");
                }
            }
            if (j <= k - 1) {
                const std::int32_t on = CountEqual(stats, right);
                halves += on;
                if (on > 0) {
                    named.push_back(Long(right) + Pieces(on) + " на a_{" + IntToStr(j) + "}");
                }
            }
            std::string sum = countText;
            // The breakdown is printed only if it gives the builder's count; otherwise the count
            // stands alone. For 1, 2, 3, 4, 5 with k = 2 the boundaries are 1, 3, 5: the first
            // interval has 1 and 2 whole and 3 by half, which reads 2 + ½·1 = 2.5. Dividing by 2.0
            // keeps the half, and halves are exact in binary, so the equality test is sound.
            if (halves > 0 && static_cast<double>(whole) + halves / 2.0 == count) {
                sum = IntToStr(whole) + " + ½·" + IntToStr(halves) + " = " + countText;
            }
            step.Rows.push_back({IntToStr(j), range, IntToStr(whole),
                                 named.empty() ? "—" : Joined(named, "; "), sum});
        }
        if (!strict) {
            step.Note = "границы подсчёта не возрастают строго: каждое значение отнесено "
                        "целиком к первому интервалу, правая граница которого не меньше его";
        } else if (onBoundaries.empty()) {
            step.Note = "ни одно значение не лежит на внутренней границе; x(1) считается в "
                        "первом интервале, x(n) — в последнем";
        } else {
            step.Note = Joined(onBoundaries, "; ") +
                        "; x(1) считается в первом интервале, x(n) — в последнем";
        }
        steps.push_back(std::move(step));
    }
    steps.push_back(SumOfCountsControl(countValues, countTexts, n));

    FrequencySums frequencies;
    steps.push_back(RelativeFrequencyStep(table, countValues, k, n, nText, true, frequencies));
    steps.push_back(UnitSumControl("Контроль: сумма относительных частот равна 1", "Σp*_{j}",
                                   Joined(frequencies.Texts, " + "), frequencies.Exact,
                                   frequencies.Shown, 2, "Σp*_{j} = ΣV_{j} / n = 1",
                                   "сумма частот не равна объёму выборки"));

    {
        WorkingStep step;
        step.What = "Плотности относительных частот (высоты столбцов)";
        step.Formula = "f*_{j} = p*_{j} / h = V_{j} / (n·h)";
        step.Rows.push_back({"j", "V_{j} / (n·h)", "f*_{j}"});
        std::vector<std::string> products;
        Extended exactAreas = 0;
        Extended shownAreas = 0;
        for (std::int32_t j = 1; j <= k; ++j) {
            const Extended count = countValues[static_cast<std::size_t>(j - 1)];
            // The density is formed from the count and the full h in one division and then stored
            // as double. Neither the printed p*_{j} nor the printed h enters it, so their rounding
            // does not spread into the density.
            const double f = StoreDouble(count / (static_cast<Extended>(n) * h));
            const std::string text = table.CellOr(j, 6, NonZeroFixed(f, 4));
            step.Rows.push_back(
                {IntToStr(j), Long(count) + " / (" + nText + "·" + hLong + ")", text});
            step.Numbers.push_back({Indexed("f*", j), f, text});
            // The control's line multiplies the printed density by the printed width, and
            // shownAreas adds up those same products. The exact total uses f and h unrounded, so
            // the control can tell an error of the values from an error of rounding.
            products.push_back(text + "·" + hText);
            exactAreas += static_cast<Extended>(f) * h;
            shownAreas += ShownValue(text) * ShownValue(hText);
        }
        step.Note = "таблица делит V_{j} на n·h сразу, без округлённого p*_{j}; h подставлено с "
                    "15 значащими цифрами; f*_{j} округлены до четырёх знаков";
        steps.push_back(std::move(step));
        steps.push_back(UnitSumControl("Контроль: сумма площадей столбцов равна 1", "Σf*_{j}·h_{j}",
                                       Joined(products, " + "), exactAreas, shownAreas, 4,
                                       "Σf*_{j}·h = ΣV_{j} / n = 1",
                                       "площади столбцов не складываются в 1"));
    }
}

// ----- equal-probability histogram -----

void EqualProbabilitySteps(const TSampleStats& stats, std::vector<WorkingStep>& steps) {
    // Follows the groups of M consecutive values: their members, the boundaries between them,
    // widths, counts, frequencies and densities. Both k and M must have passed Computed, which
    // guarantees that the last group has at least one value. A width of 0 does not stop the steps
    // before the density, but it cuts the counts and frequencies at that interval and drops the
    // controls.
    steps.push_back(Heading("Равновероятностная гистограмма"));
    const std::int32_t n = stats.SampleSize;
    const std::int32_t k = stats.IntervalCount;
    const std::int32_t m = stats.ValuesPerInterval;
    const std::string nText = IntToStr(n);
    const std::string mText = IntToStr(m);
    const std::vector<double> bounds = EqualProbabilityBounds(stats);
    const Delivered table = Collect(stats, EqualProbabilityTableRows);
    // For n = 10, k = 3 and M = 3 the groups are x(1) to x(3), x(4) to x(6) and x(7) to x(10), so
    // the last one has 10 − 2·3 = 4 values.
    const std::int32_t lastGroup = n - (k - 1) * m;
    const auto firstOf = [&](std::int32_t j) { return (j - 1) * m + 1; };
    // The last group ends at n and not at k·M, which may fall short of n or go beyond it.
    const auto lastOf = [&](std::int32_t j) { return j < k ? j * m : n; };
    {
        WorkingStep step;
        step.What = "Группы: по M значений вариационного ряда подряд, последняя — остальные";
        step.Formula = k == 1 ? "группа 1: x(1) … x(n)"
                              : "группа j: x((j − 1)·M + 1) … x(j·M), j = 1…k − 1; группа k: "
                                "x((k − 1)·M + 1) … x(n)";
        step.Rows.push_back({"j", "значения", "число значений"});
        for (std::int32_t j = 1; j <= k; ++j) {
            const std::int32_t from = firstOf(j);
            const std::int32_t to = lastOf(j);
            // ElidedTerms counts from 1 within the group, so the index is shifted by from − 1 to
            // reach the place in the whole series.
            const std::string values = ElidedTerms(
                to - from + 1, [&](std::int32_t i) { return FloatToStr(X(stats, from + i - 1)); },
                "; ");
            step.Rows.push_back({IntToStr(j),
                                 "x(" + IntToStr(from) + ") … x(" + IntToStr(to) + "): " + values,
                                 IntToStr(to - from + 1)});
        }
        if (k == 1) {
            step.Note = "k = 1: одна группа — вся выборка";
        } else if (lastGroup != m) {
            step.Note = "последняя группа содержит n − (k − 1)·M = " + nText + " − " +
                        IntToStr(k - 1) + "·" + mText + " = " + ValuesText(lastGroup);
        }
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step;
        step.What = "Границы интервалов: посередине между соседними группами";
        step.Formula = k == 1 ? "A_{1} = x(1); B_{1} = x(n)"
                              : "A_{1} = x(1); A_{j} = B_{j−1} = (x((j − 1)·M) + x((j − 1)·M + "
                                "1)) / 2; B_{k} = x(n)";
        step.Rows.push_back({"граница", "как получена", "значение", "в таблице"});
        // There is one boundary more than there are intervals. bounds starts at 0, so A_{j} is
        // bounds[j − 1] and B_{j} is bounds[j]; an inner boundary is listed once, under both
        // names.
        for (std::int32_t j = 1; j <= k + 1; ++j) {
            const double bound = bounds[static_cast<std::size_t>(j - 1)];
            std::string name;
            std::string how;
            if (j == 1) {
                name = "A_{1}";
                how = "x(1)";
            } else if (j == k + 1) {
                name = Indexed("B", k);
                how = "x(n)";
            } else {
                // The index of the last value of group j − 1. The boundary lies midway between it
                // and the next value, so with M = 3 the second boundary is (x(3) + x(4)) / 2.
                const std::int32_t at = (j - 1) * m;
                name = Indexed("A", j) + " = " + Indexed("B", j - 1);
                how = "(x(" + IntToStr(at) + ") + x(" + IntToStr(at + 1) + ")) / 2 = (" +
                      TermText(FloatToStr(X(stats, at))) + " + " +
                      TermText(FloatToStr(X(stats, at + 1))) + ") / 2";
            }
            const std::string shown =
                j <= k ? table.CellOr(j, 1, Fixed(bound, 2)) : table.CellOr(k, 2, Fixed(bound, 2));
            step.Rows.push_back({name, how, Long(bound), shown});
        }
        step.Note = "границы берутся без округления; таблица показывает их с двумя знаками";
        for (std::int32_t j = 1; j <= k; ++j) {
            step.Numbers.push_back(
                {Indexed("A", j), bounds[j - 1], table.CellOr(j, 1, Fixed(bounds[j - 1], 2))});
            step.Numbers.push_back(
                {Indexed("B", j), bounds[j], table.CellOr(j, 2, Fixed(bounds[j], 2))});
        }
        steps.push_back(std::move(step));
    }

    // Widths, counts and frequencies: every row the table delivered has them; a row whose
    // width is 0 ends the table at its density.
    std::int32_t zeroWidth = 0;
    std::vector<Extended> widths;
    {
        WorkingStep step;
        step.What = "Ширины интервалов";
        step.Formula = "h_{j} = B_{j} − A_{j}";
        step.Rows.push_back({"j", "B_{j} − A_{j}", "h_{j}"});
        for (std::int32_t j = 1; j <= k; ++j) {
            const Extended width =
                static_cast<Extended>(bounds[j]) - static_cast<Extended>(bounds[j - 1]);
            widths.push_back(width);
            // Rows after one of width 0 are not in the table; they are written as it would.
            const std::string text = table.CellOr(j, 3, NonZeroFixed(width, 3));
            step.Rows.push_back({IntToStr(j),
                                 TermText(Long(bounds[j])) + " − " + TermText(Long(bounds[j - 1])),
                                 text});
            step.Numbers.push_back({Indexed("h", j), width, text});
            // Remembers the first interval of width 0 alone, as that is the row where the table
            // breaks off. Widths of the later intervals are still listed.
            if (width == 0 && zeroWidth == 0) {
                zeroWidth = j;
            }
        }
        if (zeroWidth != 0) {
            // An inner boundary is the midpoint of two neighbouring values, so in a sorted series
            // two equal midpoints mean that the neighbours outside the group are equal too. With n
            // = 6, k = 3, M = 2 and interval 2 of width 0, both (x(2) + x(3)) / 2 and (x(4) +
            // x(5)) / 2 coincide, and the note names x(2) to x(5). At the first or last interval
            // there is no neighbour on that side, so the range stops at 1 or n.
            const std::int32_t from = zeroWidth == 1 ? 1 : firstOf(zeroWidth) - 1;
            const std::int32_t to = zeroWidth == k ? n : lastOf(zeroWidth) + 1;
            step.Note = "h_{" + IntToStr(zeroWidth) + "} = 0: значения x(" + IntToStr(from) +
                        ") … x(" + IntToStr(to) + ") равны " + FloatToStr(bounds[zeroWidth]) +
                        ", интервал " + IntToStr(zeroWidth) + " вырождается в точку";
        }
        steps.push_back(std::move(step));
    }
    // The rows the table formed a frequency for: all k, or up to the row of width 0.
    const std::int32_t formed = zeroWidth == 0 ? k : zeroWidth;
    std::vector<Extended> countValues;
    std::vector<std::string> countTexts;
    {
        WorkingStep step;
        step.What = "Частоты: число значений в группе";
        step.Formula = k == 1 ? "V_{1} = n" : "V_{j} = M, j < k; V_{k} = n − (k − 1)·M";
        step.Rows.push_back({"j", "V_{j}"});
        for (std::int32_t j = 1; j <= formed; ++j) {
            const Extended count = lastOf(j) - firstOf(j) + 1;
            const std::string text = table.CellOr(j, 4, Fixed(count, 1));
            std::string how = text;
            // Only the last count needs a calculation, the remainder n − (k − 1)·M; the others are
            // M itself. With one group there is nothing to subtract.
            if (j == k && k > 1) {
                how = nText + " − " + IntToStr(k - 1) + "·" + mText + " = " + text;
            }
            step.Rows.push_back({IntToStr(j), how});
            step.Numbers.push_back({Indexed("V", j), count, text});
            countValues.push_back(count);
            countTexts.push_back(text);
        }
        steps.push_back(std::move(step));
    }
    // A control makes sense only when all k groups are listed. After a cut at a width of 0 the sum
    // would fall short of n and report a failure where the counts are right.
    if (formed == k) {
        steps.push_back(SumOfCountsControl(countValues, countTexts, n));
    }
    FrequencySums frequencies;
    steps.push_back(
        RelativeFrequencyStep(table, countValues, formed, n, nText, false, frequencies));
    if (formed == k) {
        steps.push_back(UnitSumControl("Контроль: сумма относительных частот равна 1", "Σp*_{j}",
                                       Joined(frequencies.Texts, " + "), frequencies.Exact,
                                       frequencies.Shown, 2, "Σp*_{j} = ΣV_{j} / n = 1",
                                       "сумма частот групп не равна объёму выборки"));
    }

    WorkingStep step;
    step.What = "Плотности относительных частот (высоты столбцов)";
    step.Formula = "f*_{j} = p*_{j} / h_{j} = V_{j} / (n·h_{j})";
    step.Rows.push_back({"j", "V_{j} / (n·h_{j})", "f*_{j}"});
    std::vector<std::string> products;
    Extended exactAreas = 0;
    Extended shownAreas = 0;
    for (std::int32_t j = 1; j <= formed; ++j) {
        const Extended count = countValues[static_cast<std::size_t>(j - 1)];
        const Extended width = widths[static_cast<std::size_t>(j - 1)];
        const std::string how = Long(count) + " / (" + nText + "·" + Long(width) + ")";
        // The test precedes the division. As formed stops at the first interval of width 0, this
        // row is also the last one listed.
        if (width == 0) {
            step.Rows.push_back({IntToStr(j), how, "не определена"});
            break;
        }
        const Extended f = count / (width * static_cast<Extended>(n));
        const std::string text = table.CellOr(j, 6, NonZeroFixed(f, 4));
        step.Rows.push_back({IntToStr(j), how, text});
        step.Numbers.push_back({Indexed("f*", j), f, text});
        products.push_back(text + "·" + table.CellOr(j, 3, NonZeroFixed(width, 3)));
        exactAreas += f * width;
        shownAreas += ShownValue(text) * ShownValue(table.CellOr(j, 3, NonZeroFixed(width, 3)));
    }
    step.Note = "ширины подставлены с 15 значащими цифрами; f*_{j} округлены до четырёх знаков";
    if (zeroWidth != 0) {
        // Replaces the note set just before, because the histogram is not built in this case. The
        // return below also skips the control of the areas, whose sum would lack the undefined
        // column.
        step.Note = "интервал " + IntToStr(zeroWidth) +
                    " имеет ширину 0: его плотность — деление на нуль, равновероятностная "
                    "гистограмма не строится, и таблица обрывается на этой строке";
        steps.push_back(std::move(step));
        return;
    }
    steps.push_back(std::move(step));
    steps.push_back(UnitSumControl("Контроль: сумма площадей столбцов равна 1", "Σf*_{j}·h_{j}",
                                   Joined(products, " + "), exactAreas, shownAreas, 4,
                                   "Σf*_{j}·h_{j} = ΣV_{j} / n = 1",
                                   "площади столбцов не складываются в 1"));
}

// Checks that n, k and M can belong together before anything is indexed or divided. The last
// condition demands at least one value for the last group: n = 10 and k = 4 allow M = 3, since 3·3
// + 1 = 10, but not M = 4, since 3·4 + 1 = 13. The product is taken in 64 bits so that large
// settings cannot overflow it.
bool Computed(const TSampleStats& stats) {
    return stats.SampleSize >= MinSampleSize && stats.SampleSize <= MaxSampleSize &&
           stats.IntervalCount >= 1 && stats.ValuesPerInterval >= 1 &&
           std::int64_t{stats.IntervalCount - 1} * stats.ValuesPerInterval + 1 <= stats.SampleSize;
}

// Stands in for the whole section when Computed refuses the sample. It shows the stored size so
// that the reader can compare it with the data entered.
WorkingStep NotComputed(const TSampleStats& stats) {
    WorkingStep step;
    step.What = "Выборка не вычислена";
    step.Formula = "n";
    step.Result = IntToStr(stats.SampleSize);
    step.Note = "объём выборки, k и M не взяты из одного вычисления: нажмите «Вычислить»";
    return step;
}

} // namespace

namespace working {

std::string CountText(std::int64_t count) {
    return std::to_string(count);
}

// Explains how k and then M came about; both arrive as finished values and are not chosen here.
// The branches follow the rule in force: Sturges, a typed number, and otherwise the rule by size,
// with perfect squares up to 100, other sizes up to 100, and larger sizes. The steps are appended
// to the caller's list, and the step for M closes it in every case.
void IntervalCountSteps(std::int64_t n, std::int32_t k, std::int64_t m,
                        const Conventions& conventions, std::vector<WorkingStep>& steps) {
    const std::string nText = CountText(n);
    // ⌊√n⌋, without a loop over n: the root of a double is within one of it.
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    // The two loops correct a root that floating-point rounding put on the wrong side of a whole
    // number. Afterwards root² ≤ n < (root + 1)² holds, on which the test for a perfect square and
    // both candidates rely.
    while (root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }

    if (conventions.Intervals == IntervalRule::Sturges) {
        // For n = 50 this gives 1 + 3.322·1.69897 = 6.64398, and the nearest whole number is 7.
        // The value is only shown; the k in the step is the one passed in.
        const Extended value = 1 + 3.322L * std::log10(static_cast<Extended>(n));
        WorkingStep step;
        step.What = "Число интервалов по формуле Стёрджеса";
        step.Formula = "k = [1 + 3,322·lg n]";
        step.Substituted = "[1 + 3,322·lg " + nText + "] = [" + Short(value) + "]";
        step.Result = IntToStr(k);
        step.Note =
            "[q] — ближайшее к q целое число, половина — вверх; " + IntervalRuleText(conventions);
        // The size is tested first, so the conversion to 32 bits happens only for an n that fits.
        // A k that differs from the plain formula is explained by the limit of at most n
        // intervals.
        if (n <= MaxSampleSize && k != SturgesIntervalCount(static_cast<std::int32_t>(n))) {
            step.Note += "; больше n интервалов не берётся: k = n";
        }
        step.Numbers = {{"n", static_cast<Extended>(n), nText},
                        {"1 + 3,322·lg n", value, Short(value)},
                        {"k", static_cast<Extended>(k), IntToStr(k)}};
        steps.push_back(std::move(step));
    } else if (conventions.Intervals == IntervalRule::Typed) {
        WorkingStep step;
        step.What = "Число интервалов задано";
        step.Formula = "k";
        step.Result = IntToStr(k);
        step.Note = IntervalRuleText(AsApplied(conventions, k));
        if (k != conventions.TypedIntervals) {
            step.Note += "; задано " + IntToStr(conventions.TypedIntervals) +
                         ", но больше n интервалов не берётся";
        }
        step.Numbers = {{"k", static_cast<Extended>(k), IntToStr(k)}};
        steps.push_back(std::move(step));
    } else if (n <= 100 && root * root == n) {
        WorkingStep step;
        step.What = "Число интервалов: n — полный квадрат";
        step.Formula = "k = √n";
        step.Substituted = "√" + nText;
        step.Result = IntToStr(k);
        step.Numbers = {{"n", static_cast<Extended>(n), nText},
                        {"k", static_cast<Extended>(k), IntToStr(k)}};
        steps.push_back(std::move(step));
    } else if (n <= 100) {
        // A perfect square was dealt with in the branch before, so root + 1 really is the root
        // rounded up. For n = 10 the candidates are 3 and 4, with distances 1/3 and 1/2, and the
        // smaller distance gives k = 3.
        const auto c1 = static_cast<std::int32_t>(root);
        const auto c2 = static_cast<std::int32_t>(root + 1);
        WorkingStep step;
        step.What = "Кандидаты в число интервалов (n ≤ 100): ⌊√n⌋ и ⌈√n⌉";
        step.Formula = "√n";
        step.Substituted = "√" + nText;
        step.Result = Short(std::sqrt(static_cast<Extended>(n)));
        step.Rows = {{"кандидат", "значение"},
                     {"c_{1} = ⌊√n⌋", IntToStr(c1)},
                     {"c_{2} = ⌈√n⌉", IntToStr(c2)}};
        step.Numbers = {{"c_{1}", static_cast<Extended>(c1), IntToStr(c1)},
                        {"c_{2}", static_cast<Extended>(c2), IntToStr(c2)}};
        steps.push_back(std::move(step));
        DistanceSteps(n, {c1, c2}, k, "кандидат с меньшим расстоянием, при равенстве — меньший",
                      steps);
    } else {
        const Extended lg = std::log10(static_cast<Extended>(n));
        {
            WorkingStep step;
            step.What = "Десятичный логарифм объёма выборки (n > 100)";
            step.Formula = "L = lg n";
            step.Substituted = "lg " + nText;
            step.Result = Short(lg);
            step.Numbers = {{"L", lg, Short(lg)}};
            steps.push_back(std::move(step));
        }
        std::vector<std::int32_t> candidates;
        WorkingStep step;
        step.What = "Кандидаты в число интервалов: [2L], [3L], [4L]";
        step.Rows.push_back({"кандидат", "подстановка", "значение"});
        for (std::int32_t i = 1; i <= 3; ++i) {
            // The product is formed from the full logarithm, while the row prints it with six
            // digits. For n = 200, L = 2.30103 gives 4.602, 6.903 and 9.204, hence the candidates
            // 5, 7 and 9; their distances are 0, 3/7 and 2/9, so k = 5.
            const auto c = static_cast<std::int32_t>(NearestWhole((i + 1) * lg));
            candidates.push_back(c);
            step.Rows.push_back(
                {Indexed("c", i) + " = [" + IntToStr(i + 1) + "L]",
                 "[" + IntToStr(i + 1) + "·" + Short(lg) + "] = [" + Short((i + 1) * lg) + "]",
                 IntToStr(c)});
            step.Numbers.push_back({Indexed("c", i), static_cast<Extended>(c), IntToStr(c)});
        }
        step.Note = "L подставлено с шестью значащими цифрами; ни одно из произведений не лежит "
                    "вблизи половины, так что округление не меняет кандидатов";
        steps.push_back(std::move(step));
        DistanceSteps(n, candidates, k,
                      "кандидат с наименьшим расстоянием, из равных — последний (наибольший)",
                      steps);
    }

    WorkingStep step;
    step.What = "Число значений в интервале равновероятностной гистограммы";
    // The lower limit of 1 on k keeps both divisions defined. q is the quotient in Extended for
    // rounding and display, whereas floor comes from whole-number division.
    const Extended q = static_cast<Extended>(n) / static_cast<Extended>(std::max(k, 1));
    const std::int64_t floor = n / std::max(k, 1);
    // Under a k of Sturges or a typed one the nearest whole number may leave the last interval of
    // the equal-probability histogram without a value; the rule then takes ⌊n / k⌋, and so does
    // the step.
    if (m == floor && static_cast<Extended>(m) != std::nearbyint(q)) {
        // For n = 10 and k = 6 the quotient 1.667 would round to 2, but five groups of 2 already
        // use all ten values: 5·2 + 1 = 11 > 10. So M is 1, and the last group takes the other
        // five. A whole quotient does not come here, because its floor and nearest number are the
        // same.
        const auto nearest = static_cast<std::int64_t>(std::nearbyint(q));
        step.Formula = "M = ⌊n / k⌋";
        step.Substituted = "⌊" + nText + " / " + IntToStr(k) + "⌋ = ⌊" + Short(q) + "⌋";
        step.Note = "ближайшее целое [n / k] = " + std::to_string(nearest) +
                    " оставило бы последний интервал без значения: (k − 1)·" +
                    std::to_string(nearest) +
                    " + 1 = " + std::to_string(std::int64_t{k - 1} * nearest + 1) +
                    " > n; поэтому M = ⌊n / k⌋";
    } else {
        step.Formula = "M = [n / k]";
        step.Substituted = "[" + nText + " / " + IntToStr(k) + "] = [" + Short(q) + "]";
        step.Note = "[q] — ближайшее к q целое число (половина — к чётному)";
    }
    step.Result = CountText(m);
    step.Numbers = {{"n", static_cast<Extended>(n), nText},
                    {"k", static_cast<Extended>(k), IntToStr(k)},
                    {"M", static_cast<Extended>(m), CountText(m)}};
    steps.push_back(std::move(step));
}

// Σ p*_j = 1 and Σ f*_j·h_j = 1 hold exactly for the values the table is made of; the sum of
// their rounded texts may miss 1 by the rounding alone, and the step says so. A control fails
// only when the values themselves miss, beyond the last digits of their arithmetic.
constexpr Extended ControlTolerance = 1e-9L;

// Substituted shows the printed counts, while the verdict and Result rest on the values. It is
// called only with the counts of all intervals, since a partial list cannot reach n.
WorkingStep SumOfCountsControl(const std::vector<Extended>& counts,
                               const std::vector<std::string>& texts, std::int64_t n) {
    Extended sum = 0;
    for (Extended v : counts) {
        sum += v;
    }
    WorkingStep step;
    step.What = "Контроль: сумма частот равна объёму выборки";
    step.Formula = "ΣV_{j}";
    step.Substituted = Joined(texts, " + ");
    // Equality without tolerance is right here: the counts are whole numbers or halves, which
    // binary floating point adds exactly at these sizes.
    const bool holds = sum == static_cast<Extended>(n);
    step.Result = Long(sum);
    step.Check = holds ? WorkingCheck::Holds : WorkingCheck::Fails;
    // The views put the outcome in words before the note: "Контроль выполнен: ΣV_{j} = n = 10".
    if (holds) {
        step.Note = "ΣV_{j} = n = " + CountText(n);
    } else {
        step.Note = "ΣV_{j} = " + Long(sum) + " ≠ n = " + CountText(n) +
                    ": часть значений не попала в интервалы или посчитана дважды";
    }
    step.Numbers = {{"ΣV_{j}", sum, Long(sum)}, {"n", static_cast<Extended>(n), CountText(n)}};
    return step;
}

// A control that the exact values sum to 1; `shown` are the table's texts of the terms, whose
// own sum may differ from 1 in the last shown decimal.
WorkingStep UnitSumControl(std::string what, std::string formula, std::string substituted,
                           Extended exactSum, Extended shownSum, int decimals,
                           std::string exactNote, std::string failReason) {
    WorkingStep step;
    step.What = std::move(what);
    step.Formula = formula;
    step.Substituted = std::move(substituted);
    const std::string shownText = Fixed(shownSum, decimals);
    // The verdict depends on the exact sum alone. The printed sum decides just whether a remark
    // about rounding is added, so 0.99 from three printed 0.33 still passes, with an explanation.
    const bool holds = std::fabs(exactSum - 1) <= ControlTolerance;
    // Both sides are printed with the same number of decimals, so the question is whether the
    // reader sees a 1, not whether the sum equals 1 to the last bit.
    const bool shownIsOne = shownText == Fixed(1, decimals);
    step.Result = shownText;
    if (holds) {
        step.Check = WorkingCheck::Holds;
        step.Note = formula + " = 1";
        if (!shownIsOne) {
            step.Note += "; сумма " + shownText +
                         " отличается от 1 только округлением слагаемых, как их показывает "
                         "таблица: без округления " +
                         exactNote;
        }
    } else {
        step.Check = WorkingCheck::Fails;
        step.Note = "без округления " + formula + " = " + Long(exactSum) + " ≠ 1: " + failReason;
    }
    step.Numbers = {{"Σ", exactSum, Long(exactSum)}, {"Σ (по таблице)", shownSum, shownText}};
    return step;
}

} // namespace working

// Puts the choice of k and M first and the two histograms after it, all in one list. The check by
// Computed comes before everything else, because the steps index the series and divide by k
// without testing again.
WorkingSection IntervalsWorking(const TSampleStats& stats, const Conventions& conventions) {
    WorkingSection section{WorkingTopic::Intervals, WorkingTitle(WorkingTopic::Intervals), {}};
    if (!Computed(stats)) {
        section.Steps.push_back(NotComputed(stats));
        return section;
    }
    working::IntervalCountSteps(stats.SampleSize, stats.IntervalCount, stats.ValuesPerInterval,
                                conventions, section.Steps);
    // Each histogram on its own: one that leaves the range of a double (a range beyond it, a
    // density beyond it) keeps the steps made up to there, says why in words, and leaves the
    // other standing.
    const auto histogram = [&](auto steps, const char* heading, BuilderKind builder) {
        // The number of steps beforehand shows later whether the failed part had added anything.
        // Both histogram functions start with their own heading, so another is needed only if the
        // error came before that.
        const std::size_t from = section.Steps.size();
        try {
            steps(stats, section.Steps);
        } catch (const std::exception& error) {
            if (section.Steps.size() == from) {
                section.Steps.push_back(Heading(heading));
            }
            WorkingStep step;
            step.What = std::string(heading) + " не строится";
            step.Note = FailureExplanation(stats, builder, error);
            // The specific explanation for this table is preferred; when it has nothing to say,
            // the general text for the exception is used, so the step does not stay without a
            // reason.
            if (step.Note.empty()) {
                step.Note = ErrorExplanation(error);
            }
            section.Steps.push_back(std::move(step));
        }
    };
    histogram(EqualIntervalSteps, "Равноинтервальная гистограмма", BuilderKind::EqualIntervalTable);
    histogram(EqualProbabilitySteps, "Равновероятностная гистограмма",
              BuilderKind::EqualProbabilityTable);
    return section;
}

// Lays the count of smaller values beside each row of the table of F*(x). The table's arguments
// and results are read from the collected cells, and only the counts n_{x} are worked out here, so
// the list of counts must follow the table row by row.
WorkingSection DistributionFunctionWorking(const TSampleStats& stats) {
    WorkingSection section{
        WorkingTopic::DistributionFunction, WorkingTitle(WorkingTopic::DistributionFunction), {}};
    if (!Computed(stats)) {
        section.Steps.push_back(NotComputed(stats));
        return section;
    }
    const std::int32_t n = stats.SampleSize;
    const std::string nText = IntToStr(n);
    const Delivered table = Collect(stats, DistributionFunctionTableRows);

    // The values below x in each row of the table: none for x ≤ x(1), then for each distinct
    // value the index of its first occurrence minus 1, and all n beyond x(n).
    std::vector<std::int32_t> below = {0, 0};
    // A new entry appears where the sorted series rises. For 1, 2, 2, 5 the list grows from 0, 0
    // to 0, 0, 1, 3 and finally gets n = 4, so the row for x = 5 reads 3 / 4. Equal values add one
    // row between them, which needs the series in ascending order.
    for (std::int32_t i = 2; i <= n; ++i) {
        if (X(stats, i) > X(stats, i - 1)) {
            below.push_back(i - 1);
        }
    }
    if (below.size() == 2) {
        below.push_back(0); // all values equal: the table shows x(n) = x(1) once more
    }
    below.push_back(n);

    WorkingStep step;
    step.What = "Значения эмпирической функции распределения";
    step.Formula = "F*(x) = n_{x} / n";
    step.Note = "n_{x} — число значений выборки, меньших x; в каждом значении выборки F*(x) "
                "скачком возрастает на долю равных ему значений, таблица показывает значение "
                "до скачка; первая и последняя строки — для x ≤ x(1) и x > x(n)";
    step.Rows.push_back({"x", "n_{x} / n", "F*(x)"});
    for (std::size_t r = 0; r < below.size(); ++r) {
        // The entries in below start at 0, the rows of values in the table at 1, so the two are
        // shifted by one.
        const std::size_t row = r + 1;
        const std::string& x = table.Cell(row, 0);
        const std::string& f = table.Cell(row, 1);
        step.Rows.push_back({x, IntToStr(below[r]) + " / " + nText, f});
        std::string at = x;
        // The outer rows hold their argument with a comparison sign in front, and the label spells
        // it out: "<1" becomes "F*(x < 1)", while a plain 2 stays "F*(2)". The test for an empty
        // cell comes first because front() needs a character.
        if (!x.empty() && (x.front() == '<' || x.front() == '>')) {
            at = std::string("x ") + x.front() + " " + x.substr(1);
        }
        step.Numbers.push_back(
            {"F*(" + at + ")", static_cast<Extended>(below[r]) / static_cast<Extended>(n), f});
    }
    section.Steps.push_back(std::move(step));
    return section;
}

} // namespace pelor
