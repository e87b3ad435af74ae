// SPDX-License-Identifier: MIT
#include "working.h"

namespace pelor {

// Not yet worked out: a heading only.
WorkingSection CharacteristicsWorking(const TSampleStats&, double) {
    return {WorkingTopic::Characteristics, WorkingTitle(WorkingTopic::Characteristics), {}};
}

} // namespace pelor
