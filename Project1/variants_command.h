// SPDX-License-Identifier: MIT
#pragma once

// `pelor9 --variants N ...`: a set of individual samples for a group, each with its answer key,
// and a summary that matches them by their codes. Written into ПАПКА:
//
//   вариант-NN.txt   the sample in the import's format (NN from 01, three digits from 100 on);
//   ключ-NN.<fmt>    its lab report at α = 0,05 for the law drawn from;
//   сводка.txt       a table of the variants: number, name, code, n, x̄, Sₒ, each criterion's
//                    verdict; written last, so that a summary stands only beside a whole set.

#include "variant_options.h"

#include <QDate>

#include <string>

namespace pelor {

/// The name of variant `number`'s files in a set of `count`: "вариант-07.txt", "ключ-07".
std::string VariantFileName(int number, int count);
std::string KeyFileName(int number, int count, const std::string& format);
inline constexpr const char* kSummaryFileName = "сводка.txt";

/// Writes the set and returns the exit status (command_line.h); every key is dated `day`. Needs an
/// application object for the PDF, ODT and HTML keys, and a deterministic hash seed for keys of
/// the same bytes in every run.
int RunVariants(const VariantPlan& plan, QDate day);

} // namespace pelor
