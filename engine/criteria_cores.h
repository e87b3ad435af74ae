// SPDX-License-Identifier: MIT
// The rules of the characteristics, of the law's fit and of both criteria on what they need
// alone: n, the values with their weights, the order statistics, the counting boundaries with
// their counts and the fit. The raw sample (every value of weight 1) and grouped data
// (grouped_results.h) are computed by this one code, so that a value series whose values are
// the raw sample's reads as the raw sample does. Inside the engine only.
#pragma once

#include "characteristics.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pelor::core {

/// A compensated (Neumaier) sum: the plain running sum of 500 terms loses enough of its last
/// digits to turn a six-digit rounding the wrong way near a half.
class CompensatedSum {
public:
    void Add(Extended term) {
        const Extended next = sum_ + term;
        if (std::fabs(sum_) >= std::fabs(term)) {
            correction_ += (sum_ - next) + term;
        } else {
            correction_ += (term - next) + sum_;
        }
        sum_ = next;
    }
    Extended Value() const { return sum_ + correction_; }

private:
    Extended sum_ = 0;
    Extended correction_ = 0;
};

/// The exact sum of doubles as Shewchuk's expansion: partials of increasing magnitude that do
/// not overlap, each addition split by two-sum into its rounded value and its exact error.
/// Extended has the range for 10^15 times the largest double, so no partial can overflow.
class ExactSum {
public:
    void Add(Extended x) {
        std::size_t kept = 0;
        for (Extended y : partials_) {
            if (std::fabs(x) < std::fabs(y)) {
                std::swap(x, y);
            }
            const Extended high = x + y;
            const Extended low = y - (high - x);
            if (low != 0) {
                partials_[kept++] = low;
            }
            x = high;
        }
        partials_.resize(kept);
        partials_.push_back(x);
    }

    /// Adds x·weight exactly for a weight below 2^50 (10^15 < 2^50): x is split into its upper
    /// 27 and lower 26 significant bits and the weight into two parts of 25 bits, and each of
    /// the four products of at most 52 bits is exact in the 64 bits of Extended.
    void AddProduct(double x, std::int64_t weight) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        bits &= ~((std::uint64_t{1} << 26) - 1);
        double upper = 0;
        std::memcpy(&upper, &bits, sizeof upper);
        const Extended lower = static_cast<Extended>(x) - upper;
        constexpr std::int64_t lowMask = (std::int64_t{1} << 25) - 1;
        const auto wHigh = static_cast<Extended>(weight & ~lowMask);
        const auto wLow = static_cast<Extended>(weight & lowMask);
        Add(upper * wHigh);
        Add(upper * wLow);
        Add(lower * wHigh);
        Add(lower * wLow);
    }

    /// From the largest partial down: the partials do not overlap, so this rounds the exact sum
    /// to within one unit of the last place, and an exact zero stays zero.
    Extended Value() const {
        Extended sum = 0;
        for (auto p = partials_.rbegin(); p != partials_.rend(); ++p) {
            sum += *p;
        }
        return sum;
    }

private:
    std::vector<Extended> partials_;
};

/// The mean and the central moments of the values with their weights (an empty `weights` gives
/// every value the weight 1; each weight ≥ 1, their sum n). A value of weight 1 is summed as
/// itself, a heavier one as its exact product with the weight. Throws EOverflow when the sum of
/// squares leaves the range of a double, as the main window's spread estimates do.
CentralMoments WeightedMoments(std::int64_t n, std::span<const double> values,
                               std::span<const std::int64_t> weights = {});

/// x(i), 1 ≤ i ≤ n, of the ordered values.
using OrderStatistic = std::function<Extended(std::int64_t i)>;

/// The p-quantile of n ordered values by linear interpolation between order statistics (type 7):
/// h = (n − 1)·p + 1, Q = x(⌊h⌋) + (h − ⌊h⌋)·(x(⌊h⌋ + 1) − x(⌊h⌋)).
Extended InterpolatedQuantile(std::int64_t n, const OrderStatistic& x, Extended p);

/// Q1 (upper = false) or Q3 as the median of the lower or upper half of n ≥ 2 ordered values,
/// for odd n the median left out of both halves.
Extended HalfQuartileOf(std::int64_t n, const OrderStatistic& x, bool upper);

/// The modal interval and the mode of an interval series given by its boundaries A(0)..A(k)
/// and its figures (entry 0 unused): the first interval of the largest figure and
/// Mo = A + h·(Vm − Vm−1) / ((Vm − Vm−1) + (Vm − Vm+1)), V0 = Vk+1 = 0.
void AddMode(const std::vector<double>& bounds, const std::vector<Extended>& figures,
             std::vector<Characteristic>& items);

/// What the characteristics after the moments are taken from.
struct CharacteristicsSource {
    std::int64_t SampleSize = 0;
    Extended First = 0; ///< x(1)
    Extended Last = 0;  ///< x(n)
    /// No spread to take the asymmetry and the excess from.
    bool Spreadless = false;
    /// The values are all positive, so the variation means something.
    bool Positive = false;
    /// Me (p = 1/2), Q1 and Q3 (p = 1/4, 3/4) by the rules chosen.
    std::function<Extended(CharacteristicId)> Quantile;
    /// Adds the modal interval and the mode.
    std::function<void(std::vector<Characteristic>&)> Mode;
};

/// Everything after the moments, in the table's order; an error leaves the items before it.
void AddCharacteristics(const CharacteristicsSource& source, const CentralMoments& m, double alpha,
                        std::vector<Characteristic>& items);

/// The law fitted by the method of moments to a sample of this mean (a double), these spread
/// estimates around it and this least value, by the rules of FitLaw.
LawFit FitLawOf(TheoreticalLaw law, double mean, const SampleSpreadResult& spread, double smallest,
                const Conventions& conventions);

/// Why a criterion cannot be formed, or the empty text.
std::string CriterionNotApplicable(bool allValuesEqual, const LawFit& fit);

/// Pearson's table of a result whose Fit and Alpha are set and whose criterion applies, from the
/// counting boundaries A(0)..A(k) and the counts V(1)..V(k) (entry 0 unused) of n values.
void FormPearson(PearsonResult& result, const std::vector<double>& bounds,
                 const std::vector<Extended>& counts, std::int64_t n,
                 const Conventions& conventions);

/// A jump of F*: at X, from Below / n to Through / n.
struct DistributionJump {
    double X = 0;
    std::int64_t Below = 0;
    std::int64_t Through = 0;
};

/// The largest gap so far, and where it is: the first x of equal gaps.
struct GreatestGap {
    Extended D = -1;
    double At = 0;
};

/// |F*(A(j)) − F(A(j))| at each boundary, F* the counts accumulated up to it.
void SeekAtBounds(const LawFit& fit, const std::vector<double>& bounds,
                  const std::vector<Extended>& counts, std::int64_t n, GreatestGap& gap);

/// Both sides of every jump of F*.
void SeekAtJumps(const LawFit& fit, const std::vector<DistributionJump>& jumps, std::int64_t n,
                 GreatestGap& gap);

/// D, λ = D·√n, λкр, the p-value and the verdict of a result whose Fit and Alpha are set.
void ConcludeKolmogorov(KolmogorovResult& result, const GreatestGap& gap, std::int64_t n);

} // namespace pelor::core
