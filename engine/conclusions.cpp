// SPDX-License-Identifier: MIT
// The report's "Выводы": what the results say, as sentences a student writes at the end of a lab.
// Every number is quoted as the main window or a table shows it, so that a sentence can be checked
// against the page it sums up.
#include "working.h"

#include "estimated_fit_criteria.h"
#include "failure_explanation.h"
#include "statistics_texts.h"
#include "working_parts.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelor {

namespace {

std::string LevelText(Extended value) {
    return FloatToStr(value);
}

// A confidence interval as the characteristics table writes it.
std::string IntervalText(const Characteristic& item) {
    const std::vector<std::string> ends = EndTexts({item.Low, item.High});
    return "(" + ends[0] + "; " + ends[1] + ")";
}

// A sentence's capital continues another sentence after its colon: "Результат…" becomes
// "результат…". Only a word whose second letter is small is a capitalised word, not a name such
// as "EOverflow", so only such a word changes; the letters are Latin or Cyrillic ones.
std::string LowerFirstLetter(std::string text) {
    const auto small = [&](std::size_t at) {
        if (at < text.size() && text[at] >= 'a' && text[at] <= 'z') {
            return true;
        }
        const auto lead = static_cast<unsigned char>(at < text.size() ? text[at] : 0);
        const auto next = static_cast<unsigned char>(at + 1 < text.size() ? text[at + 1] : 0);
        return (lead == 0xD0 && next >= 0xB0) || (lead == 0xD1 && next <= 0x9F);
    };
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && small(1)) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0 && small(2)) {
        // А..П (D0 90..9F) become а..п (D0 B0..BF), Р..Я (D0 A0..AF) р..я (D1 80..8F).
        const auto second = static_cast<unsigned char>(text[1]);
        if (second >= 0x90 && second <= 0x9F) {
            text[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        }
    }
    return text;
}

// Why a result could not be formed, for the end of a sentence: the program's Russian explanation
// where it has one, else the error's own message.
std::string Reason(const std::exception& error) {
    std::string reason = ErrorExplanation(error);
    if (reason.empty()) {
        reason = error.what();
    }
    while (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    return LowerFirstLetter(reason);
}

std::string Sentence(std::string text) {
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    return text;
}

std::string EstimatesSentence(const TSampleStats& stats) {
    try {
        const double mean = SampleMean(stats);
        const SampleSpreadResult spread = SampleSpread(stats, mean);
        return working::EstimatesSentence("По выборке объёма n = " + IntToStr(stats.SampleSize),
                                          mean, spread.UnbiasedVariance, spread.BiasedVariance,
                                          spread.StandardDeviation);
    } catch (const std::exception& error) {
        return "Точечные оценки не вычислены: " + Reason(error) + ".";
    }
}

} // namespace

namespace working {

std::string EstimatesSentence(const std::string& opening, Extended mean, Extended unbiased,
                              Extended biased, Extended deviation) {
    return opening + " получены точечные оценки: " +
           "несмещённая оценка математического ожидания \\bar{x} = " + EstimateText(mean) +
           ", несмещённая оценка дисперсии S^{2}_{о} = " + EstimateText(unbiased) +
           ", смещённая оценка дисперсии S^{2} = " + EstimateText(biased) +
           ", оценка среднеквадратичного отклонения S_{о} = " + EstimateText(deviation) + ".";
}

std::string ConclusionReason(const std::exception& error) {
    return Reason(error);
}

std::string IntervalsSentence(const CharacteristicsResult& result, const std::string& prefix) {
    const std::string opening = prefix.empty() ? "С доверительной" : prefix + "с доверительной";
    const std::string none =
        prefix.empty() ? "Доверительные интервалы" : prefix + "доверительные интервалы";
    {
        const Characteristic* gamma = result.Find(CharacteristicId::Confidence);
        const Characteristic* mean = result.Find(CharacteristicId::MeanInterval);
        const Characteristic* variance = result.Find(CharacteristicId::VarianceInterval);
        const Characteristic* deviation = result.Find(CharacteristicId::DeviationInterval);
        if (gamma == nullptr || mean == nullptr || variance == nullptr || deviation == nullptr) {
            std::string why = "вычисление характеристик остановлено";
            if (result.Stopped) {
                try {
                    std::rethrow_exception(result.Stopped);
                } catch (const std::exception& error) {
                    why = Reason(error);
                }
            }
            return none + " не построены: " + why + ".";
        }
        return opening + " вероятностью γ = 1 − α = " + LevelText(gamma->Value) +
               " математическое ожидание лежит в интервале " + IntervalText(*mean) +
               ", дисперсия — в интервале " + IntervalText(*variance) +
               ", среднеквадратичное отклонение — в интервале " + IntervalText(*deviation) + ".";
    }
}

} // namespace working

namespace {

std::string IntervalsSentence(const TSampleStats& stats, double alpha) {
    try {
        return working::IntervalsSentence(Characteristics(stats, alpha), {});
    } catch (const std::exception& error) {
        return "Доверительные интервалы не построены: " + Reason(error) + ".";
    }
}

// "Критерий неприменим: все значения выборки равны" names no criterion: the sentence names it.
std::string NotApplicableSentence(std::string_view criterion, const std::string& reason) {
    constexpr std::string_view prefix = "Критерий неприменим: ";
    std::string_view why = reason;
    if (why.substr(0, prefix.size()) == prefix) {
        why.remove_prefix(prefix.size());
    }
    return Sentence(std::string(criterion) + " неприменим: " + std::string(why));
}

std::string Agreement(bool agrees, TheoreticalLaw law) {
    return std::string("выборка ") + (agrees ? "согласуется" : "не согласуется") + " с " +
           LawInstrumental(law) + " законом";
}

// The verdict as the criterion's working words it; the same inequality in our own words while
// the working gives none.
std::string PearsonVerdict(const PearsonResult& result) {
    std::string verdict = PearsonVerdictText(result);
    if (verdict.empty()) {
        verdict = "χ^{2}_{набл} = " + GeneralText(result.ChiSquare) +
                  (result.Agrees ? " < " : " ≥ ") + "χ^{2}_{кр}(" + LevelText(result.Alpha) + "; " +
                  IntToStr(result.DegreesOfFreedom) + ") = " + QuantileText(result.Critical, 4) +
                  ": " + Agreement(result.Agrees, result.Fit.Law);
    }
    return verdict;
}

} // namespace

namespace working {

std::string PearsonSentence(const PearsonResult& result, std::string_view name) {
    {
        if (!result.NotApplicable.empty()) {
            return NotApplicableSentence(name, result.NotApplicable);
        }
        if (!result.Decides()) {
            // The count the criterion's table gives: l groups leave r = l − 1 − s degrees of
            // freedom, and the criterion needs one.
            const int s = result.Fit.EstimatedParameters;
            return std::string(name) + " не даёт вывода: мало интервалов (l = " +
                   IntToStr(static_cast<int>(result.Groups.size())) + ", а для r = l − 1 − " +
                   IntToStr(s) + " ≥ 1 нужно не меньше " + IntToStr(s + 2) + ").";
        }
        return Sentence(std::string(name) + " при α = " + LevelText(result.Alpha) + ": " +
                        PearsonVerdict(result));
    }
}

std::string NotApplicableSentence(std::string_view criterion, const std::string& reason) {
    return pelor::NotApplicableSentence(criterion, reason);
}

} // namespace working

namespace {

std::string PearsonSentence(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                            const Conventions& conventions) {
    constexpr std::string_view name = "Критерий Пирсона";
    try {
        return working::PearsonSentence(PearsonCriterion(stats, law, alpha, conventions), name);
    } catch (const std::exception& error) {
        return std::string(name) + " не вычислен: " + Reason(error) + ".";
    }
}

// The verdict the conclusions quote is that of the Monte-Carlo criterion, the one of the
// criteria table that holds for parameters estimated from the sample, for every law:
// λкр of Kolmogorov's limiting law would keep a right law far more often than 1 − α.
std::string MonteCarloVerdict(const MonteCarloKolmogorovResult& result) {
    std::string verdict;
    if (result.HasCritical) {
        verdict = "D = " + QuantileText(result.D, 4) + (result.Agrees ? " ≤ " : " > ") +
                  "D_{кр} = " + QuantileText(result.Critical, 4) + ", ";
    }
    return verdict + "p = " + PValueText(result.PValue) + (result.Agrees ? " > " : " ≤ ") +
           "α: " + Agreement(result.Agrees, result.Law);
}

std::string KolmogorovSentence(const TSampleStats& stats, TheoreticalLaw law, double alpha) {
    constexpr std::string_view name = "Критерий Колмогорова";
    try {
        const KolmogorovResult result = KolmogorovCriterion(stats, law, alpha);
        if (!result.NotApplicable.empty()) {
            return NotApplicableSentence(name, result.NotApplicable);
        }
        const MonteCarloKolmogorovResult honest = MonteCarloKolmogorovOf(stats, result);
        return Sentence(std::string(name) + " при α = " + LevelText(result.Alpha) +
                        " (параметры оценены по выборке, p-значение методом Монте-Карло): " +
                        MonteCarloVerdict(honest));
    } catch (const std::exception& error) {
        return std::string(name) + " не вычислен: " + Reason(error) + ".";
    }
}

} // namespace

// One sentence each: the estimates, the confidence intervals, Pearson's verdict, Kolmogorov's.
// An error of one result ends only its own sentence, so the others are still said; a level
// outside (0, 1) is the caller's error and is thrown.
// Kolmogorov's sentence quotes the simulated criterion, whose D is always taken at every jump
// with σ = S: the conventions reach Pearson's alone.
std::vector<std::string> Conclusions(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return {EstimatesSentence(stats), IntervalsSentence(stats, alpha),
            PearsonSentence(stats, law, alpha, conventions), KolmogorovSentence(stats, law, alpha)};
}

} // namespace pelor
