// SPDX-License-Identifier: MIT
// The report's "Выводы" of grouped data: the raw conclusions' sentences from the grouped
// results, each saying that it was found from grouped data.
//
// Kolmogorov's sentence quotes the criterion's own λ against λкр of the limiting law: the
// simulated criterion the raw conclusions quote draws samples of n values, which grouped data of
// a total up to 10^15 cannot afford, and the sentence says that the verdict is approximate.
#include "grouped_results.h"
#include "grouped_working.h"
#include "grouped_working_parts.h"
#include "working_parts.h"

#include "statistics_texts.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

namespace {

constexpr const char* Prefix = "По сгруппированным данным ";

std::string EstimatesSentence(const GroupedSample& sample) {
    try {
        const GroupedEstimates estimates = GroupedEstimatesOf(sample);
        return working::EstimatesSentence("По сгруппированным данным объёма n = " +
                                              grouped_working::WholeText(sample.Total()),
                                          estimates.Mean, estimates.UnbiasedVariance,
                                          estimates.BiasedVariance, estimates.StandardDeviation);
    } catch (const std::exception& error) {
        return std::string(Prefix) +
               "точечные оценки не вычислены: " + working::ConclusionReason(error) + ".";
    }
}

std::string IntervalsSentence(const GroupedSample& sample, double alpha,
                              const Conventions& conventions) {
    try {
        return working::IntervalsSentence(GroupedCharacteristics(sample, alpha, conventions),
                                          Prefix);
    } catch (const std::exception& error) {
        return std::string(Prefix) +
               "доверительные интервалы не построены: " + working::ConclusionReason(error) + ".";
    }
}

std::string PearsonSentence(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                            const Conventions& conventions) {
    const std::string name = std::string(Prefix) + "критерий Пирсона";
    try {
        return working::PearsonSentence(GroupedPearson(sample, law, alpha, conventions), name);
    } catch (const std::exception& error) {
        return name + " не вычислен: " + working::ConclusionReason(error) + ".";
    }
}

std::string KolmogorovSentence(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                               const Conventions& conventions) {
    const std::string name = std::string(Prefix) + "критерий Колмогорова";
    try {
        const KolmogorovResult result = GroupedKolmogorov(sample, law, alpha, conventions);
        if (!result.NotApplicable.empty()) {
            return working::NotApplicableSentence(name, result.NotApplicable);
        }
        std::string verdict = KolmogorovVerdictText(result);
        if (!verdict.empty() && verdict.back() != '.') {
            verdict += '.';
        }
        return name + " при α = " + FloatToStr(result.Alpha) +
               " (параметры оценены по выборке, λ_{кр} предельного закона: вывод "
               "приближённый): " +
               verdict;
    } catch (const std::exception& error) {
        return name + " не вычислен: " + working::ConclusionReason(error) + ".";
    }
}

} // namespace

std::vector<std::string> GroupedConclusions(const GroupedSample& sample, TheoreticalLaw law,
                                            double alpha, const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    return {EstimatesSentence(sample), IntervalsSentence(sample, alpha, conventions),
            PearsonSentence(sample, law, alpha, conventions),
            KolmogorovSentence(sample, law, alpha, conventions)};
}

} // namespace pelor
