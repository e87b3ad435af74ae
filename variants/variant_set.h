// SPDX-License-Identifier: MIT
#pragma once

// A set of individual samples for a group, each with its answer key, and a summary that matches
// them by their codes. Written into the plan's folder:
//
//   вариант-NN.txt   the sample in the import's format (NN from 01, three digits from 100 on);
//   ключ-NN.<fmt>    its lab report at α = 0,05 for the law drawn from;
//   сводка.txt       a table of the variants: number, name, code, n, x̄, Sₒ, each criterion's
//                    verdict; written last, so that a summary stands only beside a whole set.
//
// The command line and the main window both write their sets here.

#include "variant_options.h"

#include <QDate>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelor {

/// The name of variant `number`'s files in a set of `count`: "вариант-07.txt", "ключ-07".
std::string VariantFileName(int number, int count);
std::string KeyFileName(int number, int count, const std::string& format);
inline constexpr const char* kSummaryFileName = "сводка.txt";

/// Whether the folder already holds files of a set: a sample, a key or a summary.
bool HoldsVariantFiles(const std::filesystem::path& folder);

/// How a set's writing ended.
enum class VariantSetFailure {
    None,
    /// The options do not fit together (a names file of another count, a folder that is a file,
    /// variants already in the folder without `force`).
    BadArguments,
    /// The names file cannot be read.
    UnreadableNames,
    /// A file or the folder cannot be written.
    WriteFailed,
};

struct VariantSetOutcome {
    VariantSetFailure failure = VariantSetFailure::None;
    /// The reason of a failure in Russian, as the command line prints it after "pelor9: ".
    std::string message;
    /// The variants whose sample and key are both written.
    int written = 0;
    /// Whether the writing stopped at the caller's request before the last variant.
    bool cancelled = false;
    /// Whether the refusal is the folder's variants without `force`: the window, which asked
    /// before, tells it in its own words.
    bool heldVariants = false;
};

/// What the caller hears while a set is written, and how it stops one.
struct VariantSetProgress {
    /// Told, on the writing thread, after each variant's sample and key are written.
    std::function<void(int written, int count)> told;
    /// Read after each variant: once true, no further variant is begun.
    const std::atomic<bool>* cancel = nullptr;
};

/// The names of the plan's names file, one a variant; a failure's kind and reason in `outcome`.
std::vector<std::string> ReadVariantNames(const std::string& file, VariantSetOutcome& outcome);

/// Writes the set; every key is dated `day`. Needs an application object for the PDF, ODT and
/// HTML keys, and a deterministic hash seed for keys of the same bytes in every run.
///
/// A cancelled set keeps every variant written so far whole, and a summary of those alone,
/// marked as stopped; nothing that was in the folder before is removed (a set replaced with
/// `force` loses its files only once the new one is whole).
VariantSetOutcome WriteVariantSet(const VariantPlan& plan, QDate day,
                                  const VariantSetProgress& progress = {});

} // namespace pelor
