// SPDX-License-Identifier: MIT
#include "theoretical_laws.h"

#include "builder_helpers.h"
#include "characteristics.h"
#include "criteria_cores.h"
#include "engine_errors.h"
#include "float_checks.h"
#include "statistics_texts.h"

#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <vector>

namespace pelor {
namespace {

// Evenly spaced points of a curve over the chart's range; enough for a smooth line at any
// window size the results window takes.
constexpr int CurveSteps = 200;

std::string General(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 6, 0);
}

// Edges of the support where the density jumps, inside from..to.
std::vector<Extended> Jumps(const LawFit& fit) {
    // The edges must be listed in ascending order, because CurvePoints walks them once from left
    // to right. The range is not applied here: CurvePoints skips an edge at or left of its start
    // and never reaches one beyond its end.
    switch (fit.Law) {
    case TheoreticalLaw::Uniform:
        return {fit.First, fit.Second};
    case TheoreticalLaw::Exponential:
        return {0};
    case TheoreticalLaw::Normal:
        break;
    }
    return {};
}

// Merges the jumps into the evenly spaced points in one pass, which keeps x from decreasing. From
// 0 to 10 the step is 10 / 200 = 0.05, giving 201 points before any jump is added.
template <typename Value>
void CurvePoints(const LawFit& fit, double from, double to, Value value, bool jumpsAreSteps,
                 const PointSink& point) {
    // Written as a negation so that a NaN bound also draws nothing.
    if (!fit.Defined || !(from < to)) {
        return;
    }
    const std::vector<Extended> jumps = jumpsAreSteps ? Jumps(fit) : std::vector<Extended>{};
    std::size_t nextJump = 0;
    const Extended width = static_cast<Extended>(to) - static_cast<Extended>(from);
    for (int i = 0; i <= CurveSteps; ++i) {
        // The last point takes the end itself, so rounding in the product cannot leave the curve
        // short of it or past it.
        const Extended x = i == CurveSteps ? static_cast<Extended>(to)
                                           : static_cast<Extended>(from) +
                                                 width * static_cast<Extended>(i) / CurveSteps;
        // A jump between the previous point and this one is drawn as a vertical segment: the
        // values just left and right of it, at the same x.
        while (nextJump < jumps.size() && jumps[nextJump] <= x) {
            const Extended jump = jumps[nextJump++];
            // An edge at or before the start is consumed without a segment, since there is no part
            // of the curve to its left to join.
            if (jump > static_cast<Extended>(from)) {
                const double at = StoreDouble(jump);
                // The neighbouring Extended value towards the start gives the height just left of
                // the edge, while the point is plotted at the edge itself. For a uniform law on
                // 2..4 this yields (2, 0) then (2, 0.5), and at the other end (4, 0.5) then (4,
                // 0).
                point({at, StoreDouble(value(std::nextafter(jump, static_cast<Extended>(from))))});
                // When the edge falls exactly on a grid point, the regular point below already
                // gives the right-hand value, so adding it here would duplicate it.
                if (jump < x) {
                    point({at, StoreDouble(value(jump))});
                }
            }
        }
        point({StoreDouble(x), StoreDouble(value(x))});
    }
}

} // namespace

LawFit core::FitLawOf(TheoreticalLaw law, double mean, const SampleSpreadResult& spread,
                      double smallest, const Conventions& conventions) {
    // Defined stays false until the very end, so each early return leaves an undefined fit with
    // its Reason. Mean, StandardDeviation and EstimatedParameters are filled in even then.
    LawFit fit;
    fit.Law = law;
    fit.Mean = mean;
    fit.StandardDeviation = spread.StandardDeviation;
    const Extended s = spread.StandardDeviation;
    switch (law) {
    case TheoreticalLaw::Normal:
        fit.EstimatedParameters = 2;
        if (s == 0) {
            fit.Reason = "исправленное с. к. о. S = 0, нормальный закон не определён";
            return fit;
        }
        fit.First = fit.Mean;
        // Of the three laws this is the one that follows the sigma convention. For the values 1,
        // 2, 3 the biased estimate is √(2/3) ≈ 0.816 and S is 1.
        fit.Second =
            conventions.Sigma == SigmaEstimate::Biased ? std::sqrt(spread.BiasedVariance) : s;
        break;
    case TheoreticalLaw::Uniform:
        fit.EstimatedParameters = 2;
        if (s == 0) {
            fit.Reason = "исправленное с. к. о. S = 0, равномерный закон не определён";
            return fit;
        }
        // A uniform law on a..b has variance (b - a)² / 12, so its half-width is √3·S. A mean of 5
        // with S = 2 gives about 1.536 and 8.464.
        fit.First = CheckedExtended(fit.Mean - std::sqrt(Extended{3}) * s);
        fit.Second = CheckedExtended(fit.Mean + std::sqrt(Extended{3}) * s);
        // S can be positive yet so small beside the mean that adding and subtracting it rounds
        // back to the same number. Equal ends would make the density and the distribution divide
        // by zero.
        if (!(fit.First < fit.Second)) {
            fit.Reason = "разброс выборки слишком мал по сравнению со средним, "
                         "равномерный закон не определён";
            return fit;
        }
        break;
    case TheoreticalLaw::Exponential:
        fit.EstimatedParameters = 1;
        // Tested before the mean, so a sample with a negative value gets this reason whether or
        // not its mean is positive.
        if (smallest < 0) {
            fit.Reason = "в выборке есть отрицательные значения, показательный закон "
                         "к ней неприменим";
            return fit;
        }
        // With no negative value left, this catches a sample of zeros, for which 1 / mean does not
        // exist.
        if (!(fit.Mean > 0)) {
            fit.Reason = "среднее выборки не положительно, показательный закон к ней неприменим";
            return fit;
        }
        fit.First = CheckedDivide(1, fit.Mean);
        break;
    }
    fit.Defined = true;
    return fit;
}

LawFit FitLaw(const TSampleStats& stats, TheoreticalLaw law, const Conventions& conventions) {
    // The exact mean, so that a centred or all-equal sample fits with a = 0 or S = 0 exactly, as
    // the characteristics table shows them; S as the main window takes it, around that mean.
    const double mean = StoreDouble(ExactMean(stats));
    return core::FitLawOf(law, mean, SampleSpread(stats, mean), builder::X(stats, 1), conventions);
}

std::string LawInstrumental(TheoreticalLaw law) {
    switch (law) {
    case TheoreticalLaw::Normal:
        return "нормальным";
    case TheoreticalLaw::Uniform:
        return "равномерным";
    case TheoreticalLaw::Exponential:
        return "показательным";
    }
    return {};
}

std::string LawParametersText(const LawFit& fit) {
    switch (fit.Law) {
    case TheoreticalLaw::Normal:
        return "a = " + ScaleText(fit.First) + "; σ = " + ScaleText(fit.Second);
    case TheoreticalLaw::Uniform: {
        // Both ends go through one call so that they share a precision: 0,5 and 12,25 come out as
        // "0,50" and "12,25". Two ScaleText calls would format each end on its own.
        const std::vector<std::string> ends = EndTexts({fit.First, fit.Second});
        return "a = " + ends[0] + "; b = " + ends[1];
    }
    case TheoreticalLaw::Exponential:
        return "λ = " + General(fit.First);
    }
    return {};
}

// Needs a defined fit: an undefined normal one still has Second = 0, and Boost does not accept a
// zero standard deviation.
Extended LawDistribution(const LawFit& fit, Extended x) {
    switch (fit.Law) {
    case TheoreticalLaw::Normal:
        // Boost's normal cdf goes through erfc, which keeps the tails accurate.
        return boost::math::cdf(boost::math::normal_distribution<Extended>(fit.First, fit.Second),
                                x);
    case TheoreticalLaw::Uniform:
        if (x <= fit.First) {
            return 0;
        }
        if (x >= fit.Second) {
            return 1;
        }
        // With ends 2 and 6, x = 3 gives 1 / 4 = 0.25. The two tests above keep the result within
        // 0..1.
        return (x - fit.First) / (fit.Second - fit.First);
    case TheoreticalLaw::Exponential:
        // Boost's exponential law does not accept a negative x, so the region left of the support
        // is answered here.
        if (x <= 0) {
            return 0;
        }
        return boost::math::cdf(boost::math::exponential_distribution<Extended>(fit.First), x);
    }
    return 0;
}

Extended LawDensity(const LawFit& fit, Extended x) {
    switch (fit.Law) {
    case TheoreticalLaw::Normal:
        return boost::math::pdf(boost::math::normal_distribution<Extended>(fit.First, fit.Second),
                                x);
    case TheoreticalLaw::Uniform:
        // Half-open [a, b), so that the drop at b shows as a jump like the rise at a.
        if (x < fit.First || x >= fit.Second) {
            return 0;
        }
        return CheckedDivide(1, fit.Second - fit.First);
    case TheoreticalLaw::Exponential:
        // Strict, unlike the test in LawDistribution: at x = 0 the density is already λ, which
        // gives the jump at 0 its full height.
        if (x < 0) {
            return 0;
        }
        return boost::math::pdf(boost::math::exponential_distribution<Extended>(fit.First), x);
    }
    return 0;
}

void LawDensityPoints(const LawFit& fit, double from, double to, const PointSink& point) {
    CurvePoints(
        fit, from, to, [&](Extended x) { return LawDensity(fit, x); }, true, point);
}

// The distribution function is continuous for all three laws, so the support edges need no
// vertical segments and the jump list stays empty.
void LawDistributionPoints(const LawFit& fit, double from, double to, const PointSink& point) {
    CurvePoints(
        fit, from, to, [&](Extended x) { return LawDistribution(fit, x); }, false, point);
}

} // namespace pelor
