// SPDX-License-Identifier: MIT
#pragma once

// Why a builder stopped, said in Russian. The errors keep the English messages the user has
// always read ("Floating point division by zero"); these sentences say beside them what in the
// sample caused the error and where: which interval has width zero and which values make it so,
// which result left the range of a double. The results window shows them under the message, the
// lab report in place of the table or chart that could not be finished.

#include "sample_stats.h"

#include <exception>
#include <string>

namespace pelor {

/// The builders whose errors reach the user.
enum class BuilderKind {
    None, ///< no builder: a file, a clipboard or another step of the window
    DistributionFunctionTable,
    DistributionFunctionChart,
    EqualIntervalChart,
    EqualIntervalTable,
    EqualProbabilityChart,
    EqualProbabilityTable,
    Characteristics,
    GoodnessOfFit,
    TheoreticalCurve,
};

/// One Russian sentence, with its full stop, that names the cause and the place of `error`
/// raised by `builder` over `stats` (the state the builder read), e.g. "Интервал 2 имеет нулевую
/// ширину: значения x(3)…x(7) равны 3, плотность в нём не определена.". Where the sample tells
/// nothing more, the sentence says what the error means and which builder met it. Empty for an
/// error whose message is Russian already (or says nothing a sentence could add to).
std::string FailureExplanation(const TSampleStats& stats, BuilderKind builder,
                               const std::exception& error);

/// What an error of the program means, in Russian, without a sample: the sentence of
/// FailureExplanation for BuilderKind::None.
std::string ErrorExplanation(const std::exception& error);

} // namespace pelor
