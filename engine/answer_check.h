// SPDX-License-Identifier: MIT
// The check of a student's own numbers: every answer is compared with the program's value of
// its quantity at the digits the student gave, and a wrong one is recomputed under the slips
// hand-ins show again and again, so that the likely slip can be named.
//
// Rounding: an answer of d decimals (4,30 has two; 4,3E-2 has three, its unit in the last
// place being 10^(exponent − mantissa decimals)) is "верно" when the program's value rounded
// half away from zero to that unit equals it, the value taken exactly as its binary digits
// stand (no intermediate decimal rounding); "верно с точностью округления" when it is one unit
// off, or when it equals what the student's own right answers lead to (a variance from the
// student's rounded mean). A wrong answer is measured the same way against each slip's value.
#pragma once

#include "grouped_sample.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// A quantity a student may answer: its key as an answers file writes it, its Russian name and
/// the symbol a message names it by. A per-row quantity of a table has "<j>" at the end of its
/// key and "j" in its name and symbol, which stand for the row number (from 1).
struct AnswerKey {
    std::string_view Key;
    std::string_view Name;
    std::string_view Symbol;
    /// A count or a number of intervals: only the value itself is right, never one unit off.
    bool Exact;
};

/// Every key, in the order of the lab's steps.
std::span<const AnswerKey> AnswerKeys();

/// Whether a key names a quantity: one of AnswerKeys(), or a per-row one with its row number
/// (1..999, no leading zero) in place of "<j>": "ei_V3".
bool IsAnswerKey(std::string_view key);

/// The Russian name of a key, the row number put in ("Частота V3 равноинтервальной
/// гистограммы"); empty for a key that names no quantity.
std::string AnswerKeyName(std::string_view key);

/// Whether a text is a number an answer may be: blanks, an optional sign ("-", "+" or "−"),
/// digits with at most one "," or "." among them, an optional exponent (E or e, an optional
/// sign, at most four digits), blanks; at most 100 digits before the exponent.
bool IsAnswerNumber(std::string_view text);

enum class AnswerVerdict { Right, RightWithinRounding, Wrong };

struct StudentAnswer {
    std::string Key;
    std::string Text; ///< the value as the student wrote it
};

struct AnswerJudgement {
    std::string Key;
    AnswerVerdict Verdict = AnswerVerdict::Wrong;
    /// In Russian. Wrong: the slip the answer matches ("похоже, взята смещённая оценка
    /// дисперсии (S² = 4,01)") or the value expected at the answer's digits ("ожидалось
    /// 4,456"), or why the answer cannot be checked. RightWithinRounding: what it was measured
    /// against. Right: empty.
    std::string Explanation;
};

/// "верно", "верно с точностью округления: …" or "неверно: …".
std::string JudgementText(const AnswerJudgement& judgement);

/// One slip of the check's list: its words and the quantities it changes.
struct AnswerSlip {
    std::string_view Name; ///< "взята смещённая оценка дисперсии"
    std::vector<std::string_view> Keys; ///< keys as AnswerKeys() writes them ("ei_V<j>")
};

/// The slips the check recomputes, in the order they are tried.
std::vector<AnswerSlip> AnswerSlips();

/// The program's values of one sample, law and level, computed once, and the judgement of
/// answers against them. Construction raises the errors of the estimates (SampleSpread);
/// a characteristic or a criterion that cannot be computed leaves its quantities without a
/// value, which the judgement of their answers says.
class AnswerCheck {
public:
    /// The program's values are those of the conventions (the stats loaded under the same).
    AnswerCheck(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                const Conventions& conventions = {});
    /// The same for a checked grouped sample: the values of grouped_results.h.
    AnswerCheck(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                const Conventions& conventions = {});
    ~AnswerCheck();
    AnswerCheck(const AnswerCheck&) = delete;
    AnswerCheck& operator=(const AnswerCheck&) = delete;

    /// The program's value of a key, as a typed number; nullopt when the sample has no such
    /// quantity (a row beyond its table, a criterion that does not apply).
    std::optional<Extended> programValue(std::string_view key) const;

    /// Whether the kind of sample has the quantity at all: false for what grouped data cannot
    /// give (the equal-probability histogram and its M of an interval series, h of intervals of
    /// unequal width), whose judgement says why; true for every key of a raw sample.
    bool hasQuantity(std::string_view key) const;

    /// The judgements, in the order of the answers. An answer may use any other: a variance is
    /// measured against the student's own mean wherever that mean is right. What the slips
    /// recompute over the whole sample is computed on the first answer that needs it and kept
    /// for every judgement after, so a check is for one thread at a time.
    std::vector<AnswerJudgement> judge(const std::vector<StudentAnswer>& answers) const;

    struct Values;

private:
    std::unique_ptr<const Values> values_;
};

/// AnswerCheck(stats, law, alpha).judge(answers).
std::vector<AnswerJudgement> CheckAnswers(const TSampleStats& stats, TheoreticalLaw law,
                                          double alpha, const std::vector<StudentAnswer>& answers,
                                          const Conventions& conventions = {});

} // namespace pelor
