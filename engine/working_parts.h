// SPDX-License-Identifier: MIT
// The parts of the working that the raw sample's topics and the grouped data's share. Internal
// to the engine.
//
// The digits rule of the estimates: a number a step substitutes is written with the fewest
// digits, from 6 up, from which the step's result recomputes by hand to the text the main window
// shows, and the step's note says where that text is rounded.
#pragma once

#include "characteristics.h"
#include "conventions.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "working.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelor::working {

/// What the note of an estimate's step says of its result.
inline constexpr const char* ResultNote =
    "результат округлён до 4 значащих цифр, как в главном окне";

/// A number as a step substitutes it.
struct Substitute {
    std::string Text;
    int Digits = 0;
    bool Rounded = false; ///< the text is not the value itself
};

/// The shortest general text of value, from 6 significant digits up to 18, whose value makes
/// `reproduces` true; where none does, the 15-digit text (the program's own rounding made the
/// result, and the step says so).
Substitute EnoughDigits(Extended value, const std::function<bool(Extended)>& reproduces);

/// "Σx_{i} подставлена с 6 значащими цифрами; " when the text is rounded, else nothing.
std::string DigitsNote(const std::string& symbol, const char* participle,
                       const Substitute& substitute);

/// Decimal digits of a count, which for grouped data may pass 32 bits.
std::string CountText(std::int64_t count);

/// The steps of k and M for n values, k and M as the rule gave them under the conventions.
void IntervalCountSteps(std::int64_t n, std::int32_t k, std::int64_t m,
                        const Conventions& conventions, std::vector<WorkingStep>& steps);

/// The control ΣVj = n of the counts, each written as its text.
WorkingStep SumOfCountsControl(const std::vector<Extended>& counts,
                               const std::vector<std::string>& texts, std::int64_t n);

/// A control that the exact values sum to 1 (Σp*j, Σf*j·hj); `shownSum` is the sum of the
/// table's texts of the terms, which may differ from 1 in the last shown decimal.
WorkingStep UnitSumControl(std::string what, std::string formula, std::string substituted,
                           Extended exactSum, Extended shownSum, int decimals,
                           std::string exactNote, std::string failReason);

/// F* just left of and at one jump, against F there.
struct CriterionJump {
    std::int64_t First = 0; ///< the first of the ties at x, counted from 1
    std::int64_t Last = 0;
    double X = 0;
    Extended Before = 0; ///< F*(x − 0)
    Extended After = 0;  ///< F*(x)
    Extended Law = 0;    ///< F(x)
};

/// What the criteria's working reads of the sample besides the criterion's result, each asked
/// for only where a step needs it.
struct CriterionSample {
    std::int64_t SampleSize = 0;
    /// The counting boundaries A(0)..A(k) of the histogram the criterion is formed on.
    std::function<std::vector<double>()> Bounds;
    /// Its counts: [j] = Vj for j = 1..k, [0] unused.
    std::function<std::vector<double>()> Counts;
    /// The jumps of F* in ascending x.
    std::function<std::vector<CriterionJump>(const LawFit&)> Jumps;
    /// An interval series: D is sought at the ends of its own intervals, whatever the choice.
    bool GivenIntervals = false;
};

/// The steps of Pearson's and Kolmogorov's criteria from their results; they may throw where a
/// figure leaves the range of a double, and the caller says why.
void PearsonSteps(const CriterionSample& sample, const PearsonResult& result,
                  std::vector<WorkingStep>& steps);
void KolmogorovSteps(const CriterionSample& sample, const KolmogorovResult& result,
                     std::vector<WorkingStep>& steps);

/// What the characteristics' working reads of the sample besides the table: the terms of its
/// sums (the n values, or the groups with their frequencies), its ordered values, the counts of
/// its equal intervals and its moments.
struct CharacteristicsSource {
    std::int64_t SampleSize = 0;
    /// The terms of a sum, 1..Terms: the values x(i) of a raw sample (weight 1), or the groups'
    /// representative values with their frequencies (Weighted, written "x·ni").
    std::int64_t Terms = 0;
    std::function<double(std::int64_t)> TermValue;
    std::function<std::int64_t(std::int64_t)> TermWeight;
    bool Weighted = false;
    /// x(i), the i-th ordered value, i = 1..n.
    std::function<double(std::int64_t)> Ordered;
    /// The counts of the intervals the modal interval is chosen from: [j] = Vj, [0] unused.
    std::function<std::vector<double>()> Counts;
    CentralMoments Moments;
    /// Why the table stopped, in words.
    std::function<std::string(const std::exception&)> Explain;

    /// The interval holding the share n·p of an interval series, for its quantiles by linear
    /// interpolation within that interval; empty otherwise.
    struct Holding {
        std::size_t Index = 0; ///< from 1
        double Low = 0;
        double High = 0;
        std::int64_t Before = 0; ///< the frequencies of the intervals before it
        std::int64_t Frequency = 0;
    };
    std::function<Holding(Extended share)> IntervalHolding;
    /// The modal interval is one of the series's own intervals.
    bool GivenIntervals = false;
};

/// The characteristics' steps of a table already formed.
std::vector<WorkingStep> CharacteristicsSteps(const CharacteristicsSource& source,
                                              const CharacteristicsResult& result);

/// The sentences of the conclusions, from the results: "<opening> получены точечные оценки:
/// …"; the confidence intervals, after `prefix` ("" or "По сгруппированным данным "); Pearson's
/// verdict under the criterion's name.
std::string EstimatesSentence(const std::string& opening, Extended mean, Extended unbiased,
                              Extended biased, Extended deviation);
std::string IntervalsSentence(const CharacteristicsResult& result, const std::string& prefix);
std::string PearsonSentence(const PearsonResult& result, std::string_view name);
/// "<criterion> неприменим: <why>." from a criterion's NotApplicable.
std::string NotApplicableSentence(std::string_view criterion, const std::string& reason);
/// Why a result could not be formed, for the end of a sentence.
std::string ConclusionReason(const std::exception& error);

} // namespace pelor::working
