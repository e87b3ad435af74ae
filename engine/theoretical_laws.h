// SPDX-License-Identifier: MIT
// The three theoretical laws a sample is compared with, their parameters estimated from the
// sample, and their density and distribution function as chart points.
#pragma once

#include "builder_output.h"
#include "conventions.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <string>

namespace pelor {

enum class TheoreticalLaw { Normal, Uniform, Exponential };

/// A law fitted to the sample by the method of moments: normal a = x̄, σ = S; uniform
/// a = x̄ − √3·S, b = x̄ + √3·S; exponential λ = 1 / x̄. x̄ is the exact mean of the
/// characteristics table rounded to a double, S the unbiased estimate around it as the main
/// window computes it. When the law cannot be fitted (S = 0, a negative value or a mean that is not
/// positive for the exponential law) Defined is false and Reason says why, in Russian.
struct LawFit {
    TheoreticalLaw Law = TheoreticalLaw::Normal;
    bool Defined = false;
    std::string Reason;
    Extended Mean = 0;              ///< x̄
    Extended StandardDeviation = 0; ///< S
    Extended First = 0;             ///< normal: a = x̄; uniform: a; exponential: λ
    Extended Second = 0;            ///< normal: σ = S; uniform: b; exponential: unused
    int EstimatedParameters = 0;    ///< 2, 2, 1
};

/// Fits the law to the sample. Raises the errors of SampleSpread. With SigmaEstimate::Biased the
/// normal law's σ is √(Σ(x − x̄)² / n) instead of S (StandardDeviation stays S); the other laws
/// keep S.
LawFit FitLaw(const TSampleStats& stats, TheoreticalLaw law, const Conventions& conventions = {});

/// The law's adjective in the instrumental case, as a verdict uses it: "нормальным", "равномерным",
/// "показательным" ("согласуется с нормальным законом").
std::string LawInstrumental(TheoreticalLaw law);

/// The law's parameters as one text, e.g. "a = 4,5; σ = 2,12132": a, σ and the uniform law's
/// ends in the sample's units as ScaleText and EndTexts write them, λ in the general format with
/// 6 digits.
std::string LawParametersText(const LawFit& fit);

/// F(x) of a defined fit; 0 and 1 outside the support.
Extended LawDistribution(const LawFit& fit, Extended x);

/// f(x) of a defined fit; 0 outside the support.
Extended LawDensity(const LawFit& fit, Extended x);

/// Points of a smooth curve of the density (or of the distribution function) over from..to,
/// x never decreasing: evenly spaced points, plus both sides of every jump of the density at
/// the edges of the support (a vertical segment there). Nothing for an undefined fit or when
/// to is not above from. Raises EOverflow for a density beyond the range of a double.
void LawDensityPoints(const LawFit& fit, double from, double to, const PointSink& point);
void LawDistributionPoints(const LawFit& fit, double from, double to, const PointSink& point);

} // namespace pelor
