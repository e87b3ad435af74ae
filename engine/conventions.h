// SPDX-License-Identifier: MIT
// The choices textbooks make differently at five steps of the lab. The default of every one is
// the program's own rule, so a Conventions{} reproduces every result as it always was; a table or
// caption whose numbers a choice changes names that choice, and only when it is not the default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelor {

/// How k, the number of intervals of both histograms (and of Pearson's table), is chosen.
enum class IntervalRule {
    Course,  ///< the course's rule (ChooseIntervalCount)
    Sturges, ///< k = 1 + 3,322·lg n rounded to the nearest whole number, a half upwards
    Typed,   ///< a k given by the user (Conventions::TypedIntervals)
};

/// Which figure of a group of Pearson's table must reach 5.
enum class MergeMeasure {
    Expected, ///< n·pj < 5 is merged
    Observed, ///< Vj < 5 is merged
};

/// Where a group below 5 goes.
enum class MergeDirection {
    Left,    ///< groups are formed from the left; a last group below 5 joins the one before it
    Smaller, ///< the leftmost group below 5 joins its neighbour with the smaller figure
};

/// The normal law's σ.
enum class SigmaEstimate {
    Corrected, ///< σ = S, from the unbiased variance
    Biased,    ///< σ = √(Σ(x − x̄)² / n)
};

/// Where Kolmogorov's D = max |F*(x) − F(x)| is sought.
enum class KolmogorovPoints {
    Jumps,  ///< both sides of every jump of the empirical F*
    Bounds, ///< the boundaries of the equal-interval histogram, F* its accumulated frequency
};

/// How the quartiles Q1 and Q3 are found.
enum class QuartileRule {
    Interpolated, ///< linear interpolation between order statistics (SampleQuantile)
    Halves,       ///< medians of the lower and upper halves; for odd n the median is in neither
};

/// The smallest and largest k a user may type.
inline constexpr std::int32_t MinTypedIntervals = 2;
inline constexpr std::int32_t MaxTypedIntervals = 99;

struct Conventions {
    IntervalRule Intervals = IntervalRule::Course;
    std::int32_t TypedIntervals = 0; ///< k for IntervalRule::Typed: 2..99, held to n at most
    MergeMeasure Merge = MergeMeasure::Expected;
    MergeDirection MergeTo = MergeDirection::Left;
    SigmaEstimate Sigma = SigmaEstimate::Corrected;
    KolmogorovPoints KolmogorovAt = KolmogorovPoints::Jumps;
    QuartileRule Quartiles = QuartileRule::Interpolated;

    bool operator==(const Conventions&) const = default;
    /// Whether every choice is the program's own.
    bool IsDefault() const { return *this == Conventions{}; }
};

/// The conventions as a sample of k intervals was loaded under them: a typed k is held to n, so
/// the k a title names is the one used.
Conventions AsApplied(Conventions conventions, std::int32_t intervalCount);

/// k by Sturges' formula for n values: ⌊1 + 3,322·lg n + 1/2⌋.
std::int32_t SturgesIntervalCount(std::int64_t n);

/// The texts of each choice, as tables, captions and the report name them: "k по формуле
/// Стёрджеса …", "объединение по Vj < 5", "σ по смещённой оценке", …
std::string IntervalRuleText(const Conventions& c);
std::string MergeMeasureText(const Conventions& c);
std::string MergeDirectionText(const Conventions& c);
std::string SigmaText(const Conventions& c);
std::string KolmogorovPointsText(const Conventions& c);
std::string QuartileRuleText(const Conventions& c);

/// The texts of the choices that are not the default among those given, joined by "; " and put
/// in parentheses after a space, e.g. " (σ по смещённой оценке)"; empty when all are default.
struct ConventionMarks {
    bool Intervals = false;
    bool Merge = false;
    bool Sigma = false;
    bool Kolmogorov = false;
    bool Quartiles = false;
};
std::string ConventionSuffix(const Conventions& c, ConventionMarks which);

/// One line per choice, all five, as the report's "Соглашения" lists them: name, choice.
std::vector<std::pair<std::string, std::string>> ConventionLines(const Conventions& c);

} // namespace pelor
