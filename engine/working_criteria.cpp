// SPDX-License-Identifier: MIT
#include "working.h"

namespace pelor {

// Not yet worked out: a heading only.
WorkingSection PearsonWorking(const TSampleStats&, TheoreticalLaw, double) {
    return {WorkingTopic::Pearson, WorkingTitle(WorkingTopic::Pearson), {}};
}

WorkingSection KolmogorovWorking(const TSampleStats&, TheoreticalLaw, double) {
    return {WorkingTopic::Kolmogorov, WorkingTitle(WorkingTopic::Kolmogorov), {}};
}

std::string PearsonVerdictText(const PearsonResult&) {
    return {};
}

std::string KolmogorovVerdictText(const KolmogorovResult&) {
    return {};
}

} // namespace pelor
