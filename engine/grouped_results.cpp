// SPDX-License-Identifier: MIT
#include "grouped_results.h"

#include <stdexcept>

namespace pelor {

CharacteristicsResult GroupedCharacteristics(const GroupedSample&, double, const Conventions&) {
    throw std::logic_error("GroupedCharacteristics: not built yet");
}

LawFit FitGroupedLaw(const GroupedSample&, TheoreticalLaw, const Conventions&) {
    throw std::logic_error("FitGroupedLaw: not built yet");
}

PearsonResult GroupedPearson(const GroupedSample&, TheoreticalLaw, double, const Conventions&) {
    throw std::logic_error("GroupedPearson: not built yet");
}

KolmogorovResult GroupedKolmogorov(const GroupedSample&, TheoreticalLaw, double,
                                   const Conventions&) {
    throw std::logic_error("GroupedKolmogorov: not built yet");
}

GoodnessOfFitResult GroupedGoodnessOfFit(const GroupedSample&, TheoreticalLaw, double,
                                         const Conventions&) {
    throw std::logic_error("GroupedGoodnessOfFit: not built yet");
}

} // namespace pelor
