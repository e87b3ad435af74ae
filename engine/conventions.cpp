// SPDX-License-Identifier: MIT
#include "conventions.h"

#include "number_texts.h"

#include <cmath>
#include <utility>

namespace pelor {

// Turns a set of textbook conventions into the Russian wording shown to the reader, and computes k
// by Sturges' formula. Each text function maps one choice to a phrase. ConventionSuffix joins the
// phrases of the marked choices that differ from a default Conventions, while ConventionLines uses
// the same phrases for every choice, defaults included. Nothing here keeps state between calls.
std::int32_t SturgesIntervalCount(std::int64_t n) {
    // Textbooks round Sturges' k to the nearest whole number; no n in 3..500 falls on a half.
    const long double k = 1 + 3.322L * std::log10(static_cast<long double>(n));
    // Adding a half before the floor rounds to nearest: n = 100 gives k = 7.644, then 8.144, so 8.
    return static_cast<std::int32_t>(std::floor(k + 0.5L));
}

Conventions AsApplied(Conventions conventions, std::int32_t intervalCount) {
    // Under the other rules TypedIntervals stays untouched: operator== compares it too, so storing
    // k there would make IsDefault false for a default choice.
    if (conventions.Intervals == IntervalRule::Typed) {
        conventions.TypedIntervals = intervalCount;
    }
    return conventions;
}

std::string IntervalRuleText(const Conventions& c) {
    switch (c.Intervals) {
    // Leaves the switch for the final return, which also covers a value outside the enumerators.
    case IntervalRule::Course:
        break;
    case IntervalRule::Sturges:
        return "k по формуле Стёрджеса k = 1 + 3,322·lg n, округлённой до ближайшего целого";
    case IntervalRule::Typed:
        return "k = " + IntToStr(c.TypedIntervals) + " задано";
    }
    return "k по правилу курса";
}

std::string MergeMeasureText(const Conventions& c) {
    return c.Merge == MergeMeasure::Observed ? "объединение по Vj < 5" : "объединение по n·pj < 5";
}

std::string MergeDirectionText(const Conventions& c) {
    return c.MergeTo == MergeDirection::Smaller ? "с меньшим соседом" : "слева направо";
}

std::string SigmaText(const Conventions& c) {
    return c.Sigma == SigmaEstimate::Biased ? "σ по смещённой оценке"
                                            : "σ по исправленной оценке S";
}

std::string KolmogorovPointsText(const Conventions& c) {
    return c.KolmogorovAt == KolmogorovPoints::Bounds ? "D на концах интервалов"
                                                      : "D в точках скачков F*";
}

std::string QuartileRuleText(const Conventions& c) {
    return c.Quartiles == QuartileRule::Halves
               ? "квартили как медианы половин выборки (при нечётном n медиана в половины не "
                 "входит)"
               : "квартили по интерполяции между порядковыми статистиками";
}

std::string ConventionSuffix(const Conventions& c, ConventionMarks which) {
    const Conventions d;
    std::string parts;
    const auto add = [&parts](const std::string& text) {
        parts += parts.empty() ? text : "; " + text;
    };
    // Only the rule is compared, so a leftover TypedIntervals under the default rule adds no text.
    if (which.Intervals && (c.Intervals != d.Intervals)) {
        add(IntervalRuleText(c));
    }
    if (which.Merge && c.Merge != d.Merge) {
        add(MergeMeasureText(c));
    }
    // One mark governs both merge choices, and each is tested separately. The direction phrase
    // lacks its noun, so it is put in front here.
    if (which.Merge && c.MergeTo != d.MergeTo) {
        add("объединение " + MergeDirectionText(c));
    }
    if (which.Sigma && c.Sigma != d.Sigma) {
        add(SigmaText(c));
    }
    if (which.Kolmogorov && c.KolmogorovAt != d.KolmogorovAt) {
        add(KolmogorovPointsText(c));
    }
    if (which.Quartiles && c.Quartiles != d.Quartiles) {
        add(QuartileRuleText(c));
    }
    // The leading space lets the suffix follow a title directly.
    return parts.empty() ? std::string() : " (" + parts + ")";
}

std::vector<std::pair<std::string, std::string>> ConventionLines(const Conventions& c) {
    return {
        {"Число интервалов", IntervalRuleText(c)},
        {"Объединение интервалов в критерии Пирсона",
         MergeMeasureText(c) + ", " + MergeDirectionText(c)},
        {"σ нормального закона", SigmaText(c)},
        {"Статистика Колмогорова", KolmogorovPointsText(c)},
        {"Квартили", QuartileRuleText(c)},
    };
}

} // namespace pelor
