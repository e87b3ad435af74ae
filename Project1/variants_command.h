// SPDX-License-Identifier: MIT
#pragma once

// `pelor9 --variants N ...`: the set of variant_set.h, its failures on the standard error.

#include "variant_set.h"

#include <QDate>

namespace pelor {

/// Writes the set and returns the exit status (command_line.h); every key is dated `day`. Needs an
/// application object for the PDF, ODT and HTML keys, and a deterministic hash seed for keys of
/// the same bytes in every run.
int RunVariants(const VariantPlan& plan, QDate day);

} // namespace pelor
