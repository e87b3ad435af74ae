// SPDX-License-Identifier: MIT
#include "grouped_working.h"

#include "failure_explanation.h"
#include "grouped_working_parts.h"

#include <utility>

namespace pelor {

namespace grouped_working {

std::string WholeText(Whole value) {
    // The sign is taken first, because the loop below brings value down to 0.
    const bool negative = value < 0;
    // Digits of the magnitude, taken digit by digit from the negative side so that the most
    // negative value needs no negation.
    std::string digits;
    // The body runs once before its test, so 0 gives "0" and not an empty text. For -120 the
    // remainders are 0, -2 and -1, which put in front of one another give "120".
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

std::vector<std::size_t> ShownRows(std::size_t count) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < count; ++i) {
        // The subtraction is unsigned and is reached only when count exceeds WholeTableRows, so
        // RowsAtEachEnd must stay no greater than that limit or the difference could wrap.
        if (count <= WholeTableRows || i < RowsAtEachEnd || i >= count - RowsAtEachEnd) {
            rows.push_back(i);
        }
    }
    return rows;
}

// Appends to rows, calling row with an index from 0 for the shown rows alone. Where two shown
// indices are not neighbours, one line of "…" marks the gap; width must equal the number of cells
// row returns.
void AddShownRows(std::vector<std::vector<std::string>>& rows, std::size_t count, std::size_t width,
                  const std::function<std::vector<std::string>(std::size_t)>& row) {
    const std::vector<std::size_t> shown = ShownRows(count);
    for (std::size_t r = 0; r < shown.size(); ++r) {
        if (r > 0 && shown[r - 1] + 1 != shown[r]) {
            rows.push_back(std::vector<std::string>(width, "…"));
        }
        rows.push_back(row(shown[r]));
    }
}

// Empty when the table is whole, so a caller tests for that before adding a separator. The text
// promises sums over all rows, so callers must sum every group and not just ShownRows.
std::string ElidedNote(std::size_t count) {
    return count > WholeTableRows
               ? "показаны первые и последние " + WholeText(RowsAtEachEnd) + " строк из " +
                     WholeText(static_cast<Whole>(count)) + "; суммы — по всем строкам"
               : std::string();
}

// ElidedTerms counts terms from 1 and the groups are counted from 0, hence the shift. The
// narrowing cast holds because a checked sample has at most MaxGroups groups.
std::string GroupTerms(std::size_t count, const std::function<std::string(std::size_t)>& term) {
    return ElidedTerms(static_cast<std::int32_t>(count),
                       [&](std::int32_t i) { return term(static_cast<std::size_t>(i - 1)); });
}

// The limit 5 is the three first and two last terms named in the text: a sum of 6 terms is the
// shortest to get the note.
std::string ElidedSumNote(std::size_t count) {
    return count > 5 ? "показаны первые три и последние два слагаемых из " +
                           WholeText(static_cast<Whole>(count))
                     : std::string();
}

// Turns a caught exception into a step, so that a section can still be returned. The exception's
// own message serves only when ErrorExplanation has nothing to say.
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

std::vector<std::vector<std::string>> GroupedWorkingLegend() {
    std::vector<std::vector<std::string>> legend = WorkingLegend();
    const std::vector<std::vector<std::string>> grouped = {
        {"x_{i}, n_{i}",
         "значение группы i (у интервального ряда — середина интервала (a_{i} + b_{i}) / 2) и "
         "его частота"},
        {"a_{i}, b_{i}", "левый и правый концы интервала i интервального ряда"},
        {"C", "ложный нуль метода произведений: значение с наибольшей частотой"},
        {"u_{i}", "условная варианта (x_{i} − C) / h, целое число"},
        {"M^{*}_{1}, M^{*}_{2}", "условные моменты Σn_{i}·u_{i} / n и Σn_{i}·u_{i}^{2} / n"},
        {"N_{m−1}", "накопленная частота интервалов до интервала m"},
        {"a_{m}, h_{m}, n_{m}",
         "левый конец, длина и частота интервала m, в котором лежит медиана или квартиль"},
    };
    legend.insert(legend.end(), grouped.begin(), grouped.end());
    return legend;
}

WorkingSection GroupedTopicWorking(const GroupedSample& sample, WorkingTopic topic,
                                   TheoreticalLaw law, double alpha,
                                   const Conventions& conventions) {
    switch (topic) {
    case WorkingTopic::Estimates:
        return grouped_working::EstimatesSection(sample);
    case WorkingTopic::Intervals:
        return grouped_working::IntervalsSection(sample, conventions);
    case WorkingTopic::DistributionFunction:
        return grouped_working::DistributionSection(sample);
    case WorkingTopic::Characteristics:
        return grouped_working::CharacteristicsSection(sample, alpha, conventions);
    case WorkingTopic::Pearson:
        return grouped_working::PearsonSection(sample, law, alpha, conventions);
    case WorkingTopic::Kolmogorov:
        return grouped_working::KolmogorovSection(sample, law, alpha, conventions);
    }
    // Reached only by a topic outside the cases above; the result is then a section with no steps.
    return {};
}

// Each topic is worked independently from the sample, so no section relies on the steps of an
// earlier one.
std::vector<WorkingSection> GroupedSolutionWorking(const GroupedSample& sample, TheoreticalLaw law,
                                                   double alpha, const Conventions& conventions) {
    std::vector<WorkingSection> sections;
    for (WorkingTopic topic : WorkingTopics) {
        sections.push_back(GroupedTopicWorking(sample, topic, law, alpha, conventions));
    }
    return sections;
}

} // namespace pelor
