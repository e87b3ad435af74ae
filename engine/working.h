// SPDX-License-Identifier: MIT
// The working of every result ("Ход решения"): what is computed, its formula in the course's
// symbols, the same formula with the sample's numbers in it, and the result, as the engine
// computed it. Built from the typed results, so that every number a step substitutes is the text
// a table or the main window shows for it; the windows and the report only lay the steps out.
//
// Formulas are written in a small markup that every view can draw: `_{…}` a subscript, `^{…}` a
// superscript, `\bar{…}` a bar over its letters (x̄). Everything else is UTF-8 text as it stands;
// the braces and the backslash have no other use in a formula, and no number text holds them.
#pragma once

#include "characteristics.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

// ----- formula markup -----

enum class MathStyle { Plain, Subscript, Superscript, Bar };

/// A run of one style. Runs do not nest: a subscript inside a bar is a bar run, then a subscript
/// run.
struct MathRun {
    MathStyle Style = MathStyle::Plain;
    std::string Text;
    friend bool operator==(const MathRun&, const MathRun&) = default;
};

/// The runs of a markup text. An unmatched brace or a marker without its brace is read as plain
/// text, so that no text is ever lost.
std::vector<MathRun> ParseMath(std::string_view markup);

/// The markup as plain UTF-8 text, as it is copied and written to a text report: superscript
/// digits, signs and n as ⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻ⁿ, a subscript as Unicode subscripts when every one of its
/// characters has one (ₒ, ᵢ, ⱼ, ₙ, ₖ…), otherwise as it stands (χ²кр, x₍₁₎ is not used: x(1));
/// a bar as U+0304 after each letter.
std::string MathPlainText(std::string_view markup);

/// The markup as HTML: <sub>, <sup> and a span with text-decoration: overline; &, < and > escaped.
std::string MathHtml(std::string_view markup);

// ----- the working -----

/// A number a step names: its symbol (markup), its value as computed, the text substituted or
/// shown. Tests compare Value with the typed result it comes from and Text with that result's text.
struct WorkingNumber {
    std::string Symbol;
    Extended Value = 0;
    std::string Text;
};

/// Whether a step is a control that was checked.
enum class WorkingCheck {
    None,  ///< an ordinary step
    Holds, ///< a control sum that comes out as it must
    Fails, ///< a control sum that does not: shown as failed, with the reason in Note
};

/// One step of the working. Any of the texts may be empty (a heading has only What; a step with
/// a long table of terms has its rows in Rows). Every text, What and Note included, is markup.
///
/// Every view draws a step's equation as one chain, "Formula = Substituted = Result", leaving out
/// the parts that are empty, so the parts must read as a true chain of equalities when joined:
/// Formula holds the left side and the formula ("\bar{x} = Σx_{i} / n"), Substituted only the
/// right side with the numbers in it ("42 / 10"), never the left side again, and Result only the
/// value ("4,2"). A step that works out several quantities is several steps (or one step with
/// Rows); a control writes its sum and its value ("ΣV_{j}" = "3,5 + 2,5 + 4,0" = "10") and says
/// what it must equal in Note; an inequality or a verdict, which is no equation, is Result alone.
struct WorkingStep {
    std::string What;        ///< in words, Russian: "Выборочное среднее"
    std::string Formula;     ///< markup, in the course's symbols: "\bar{x} = Σx_{i} / n"
    std::string Substituted; ///< markup, the same with the numbers: "(1 + 2 + … + 7) / 10"
    std::string Result;      ///< markup, the result as it is shown: "4,2"
    std::string Note;        ///< where rounding enters, why a control fails, what a rule decides
    WorkingCheck Check = WorkingCheck::None;
    /// The numbers the step substitutes and its result, in the order they appear.
    std::vector<WorkingNumber> Numbers;
    /// A table inside the step (the terms of a long sum, a row per interval): rows[0] is the
    /// header; every cell is markup.
    std::vector<std::vector<std::string>> Rows;
};

/// A step that is one equation, "formula = substituted = result", with the numbers it shows.
WorkingStep EquationStep(std::string what, std::string formula, std::string substituted,
                         std::string result, std::vector<WorkingNumber> numbers = {});

/// The topics, in the order of the results window's side bar and of the report.
enum class WorkingTopic {
    Estimates,            ///< the four point estimates of the main window
    Intervals,            ///< k and M, both histograms
    DistributionFunction, ///< F*(x)
    Characteristics,      ///< the characteristics table and the confidence intervals
    Pearson,              ///< χ² criterion of the chosen law
    Kolmogorov,           ///< Kolmogorov's criterion of the chosen law
};

inline constexpr WorkingTopic WorkingTopics[] = {
    WorkingTopic::Estimates,       WorkingTopic::Intervals, WorkingTopic::DistributionFunction,
    WorkingTopic::Characteristics, WorkingTopic::Pearson,   WorkingTopic::Kolmogorov,
};

/// The working of one topic. When a result cannot be formed (all values equal, a law not
/// fitted), the steps say so in words up to that point; nothing is left blank.
struct WorkingSection {
    WorkingTopic Topic = WorkingTopic::Estimates;
    std::string Title; ///< Russian, as the side bar and the report name it
    std::vector<WorkingStep> Steps;
};

/// A long sum or list as a step writes it: every term when there are at most five, otherwise
/// the first three, "…" and the last two ("1 + 2 + 2,5 + … + 7 + 7"). term(i) is asked only for
/// the terms shown, i = 1..count.
std::string ElidedTerms(std::int32_t count, const std::function<std::string(std::int32_t)>& term,
                        std::string_view separator = " + ");

/// A number text as a term of a formula: a negative one in parentheses ("(-2,5)"), so that
/// "1 − (-2,5)" never reads as "1 − -2,5".
std::string TermText(const std::string& number);

/// The side-bar item's and the report's name of a topic: "Точечные оценки", "Интервалы и
/// гистограммы", "Функция распределения", "Числовые характеристики", "Критерий Пирсона",
/// "Критерий Колмогорова".
std::string WorkingTitle(WorkingTopic topic);

/// The legend, said once: how the main window's symbols (X̅, S²ₒ, S², Sₒ) match the textbook's
/// (x̄в, s², Dв, s), and the other symbols the working uses. Rows of (symbol markup, meaning).
std::vector<std::vector<std::string>> WorkingLegend();

/// A control's outcome in words, as every view states it: "Контроль выполнен", "Контроль не
/// выполнен"; empty for an ordinary step.
std::string WorkingCheckText(WorkingCheck check);

/// The working of each topic for the sample of a successful compute; the characteristics and
/// criteria at level alpha and for the law chosen. Never throws for a sample a compute accepted:
/// an error of a result is a step that says so.
WorkingSection EstimatesWorking(const TSampleStats& stats);
/// The intervals with k by the conventions' rule (the stats loaded under the same).
WorkingSection IntervalsWorking(const TSampleStats& stats, const Conventions& conventions = {});
WorkingSection DistributionFunctionWorking(const TSampleStats& stats);
/// The characteristics with the quartiles by the conventions' rule.
WorkingSection CharacteristicsWorking(const TSampleStats& stats, double alpha,
                                      const Conventions& conventions = {});
/// The criteria under the conventions given (the stats loaded under the same): the merging by
/// the chosen figure and direction, σ by the chosen estimate, D at the chosen points.
WorkingSection PearsonWorking(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                              const Conventions& conventions = {});
WorkingSection KolmogorovWorking(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                 const Conventions& conventions = {});

/// The same working from a criterion already computed for this sample at its level and law, for
/// a caller that has the result at hand. A result that does not add up (its pj not summing to
/// 1, its χ² not the sum of its terms) is worked as it stands, its controls shown as failed.
WorkingSection PearsonWorking(const TSampleStats& stats, const PearsonResult& result);
WorkingSection KolmogorovWorking(const TSampleStats& stats, const KolmogorovResult& result);

/// The working of one topic, as the functions above give it, under the conventions given.
WorkingSection TopicWorking(const TSampleStats& stats, WorkingTopic topic, TheoreticalLaw law,
                            double alpha, const Conventions& conventions = {});

/// Every topic in the order of WorkingTopics.
std::vector<WorkingSection> SolutionWorking(const TSampleStats& stats, TheoreticalLaw law,
                                            double alpha, const Conventions& conventions = {});

/// The verdict of a criterion as an inequality in words: "χ²_{набл} = 4,21 < χ²_{кр}(0,05; 4) =
/// 9,49: выборка согласуется с нормальным законом" (markup). Empty when the criterion does not
/// decide; then its NotApplicable says why.
std::string PearsonVerdictText(const PearsonResult& result);
std::string KolmogorovVerdictText(const KolmogorovResult& result);

/// The report's "Выводы": Russian sentences (markup) that quote the numbers: the estimates, the
/// confidence intervals at γ, each criterion's verdict with its inequality; Pearson's under the
/// conventions (the stats loaded under the same).
std::vector<std::string> Conclusions(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions = {});

} // namespace pelor
