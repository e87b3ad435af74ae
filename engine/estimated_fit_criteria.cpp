// SPDX-License-Identifier: MIT
#include "estimated_fit_criteria.h"

#include "builder_helpers.h"
#include "goodness_of_fit.h"
#include "random_variates.h"
#include "sample_fingerprint.h"
#include "statistics_texts.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pelor {
namespace {

// c0 + c1·x + c2·x² + …
Extended Polynomial(std::initializer_list<Extended> c, Extended x) {
    Extended sum = 0;
    for (auto it = std::rbegin(c); it != std::rend(c); ++it) {
        sum = sum * x + *it;
    }
    return sum;
}

Extended UpperNormalTail(Extended z) {
    return boost::math::cdf(
        boost::math::complement(boost::math::normal_distribution<Extended>(), z));
}

Extended NormalQuantile(Extended p) {
    return boost::math::quantile(boost::math::normal_distribution<Extended>(), p);
}

// Threads for the Monte-Carlo repetitions: never more than the machine has, nor so many that
// a thread gets too little work to pay for its start.
int ThreadsFor(int repetitions, int n) {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const long work = static_cast<long>(repetitions) * n;
    const int byWork = static_cast<int>(std::max(1L, work / 200000));
    return std::min({static_cast<int>(hardware), 4, byWork});
}

} // namespace

Extended LillieforsPValue(Extended d, int n) {
    if (n < 5) {
        throw std::invalid_argument("Lilliefors' p needs n >= 5");
    }
    const Extended nn = n;
    // Dallal and Wilkinson tabulated up to n = 100; beyond, D is brought to n = 100 by the
    // power 0,49 their simulations gave.
    const Extended kd = n <= 100 ? d : d * std::pow(nn / 100, Extended{0.49L});
    const Extended nd = n <= 100 ? nn : Extended{100};
    const Extended shifted = nd + Extended{2.78019L};
    Extended p = std::exp(Extended{-7.01256L} * kd * kd * shifted +
                          Extended{2.99587L} * kd * std::sqrt(shifted) - Extended{0.122119L} +
                          Extended{0.974598L} / std::sqrt(nd) + Extended{1.67997L} / nd);
    if (p <= Extended{0.1L}) {
        return p;
    }
    const Extended root = std::sqrt(nn);
    const Extended kk = (root - Extended{0.01L} + Extended{0.85L} / root) * d;
    if (kk <= Extended{0.302L}) {
        p = 1;
    } else if (kk <= Extended{0.5L}) {
        p = Polynomial({2.76773L, -19.828315L, 80.709644L, -138.55152L, 81.218052L}, kk);
    } else if (kk <= Extended{0.9L}) {
        p = Polynomial({-4.901232L, 40.662806L, -97.490286L, 94.029866L, -32.355711L}, kk);
    } else if (kk <= Extended{1.31L}) {
        p = Polynomial({6.198765L, -19.558097L, 23.186922L, -12.234627L, 2.423045L}, kk);
    } else {
        p = 0;
    }
    return std::clamp(p, Extended{0}, Extended{1});
}

LillieforsResult LillieforsOf(const KolmogorovResult& kolmogorov, int n) {
    LillieforsResult result;
    result.Alpha = kolmogorov.Alpha;
    if (!kolmogorov.NotApplicable.empty()) {
        result.NotApplicable = kolmogorov.NotApplicable;
        return result;
    }
    if (n < 5) {
        result.NotApplicable = "Критерий неприменим: нужно не меньше 5 значений";
        return result;
    }
    result.D = kolmogorov.D;
    result.PValue = LillieforsPValue(result.D, n);
    result.Agrees = result.PValue > Extended{result.Alpha};
    return result;
}

void ShapiroWilk(const std::vector<Extended>& x, Extended& w, Extended& p) {
    const int n = static_cast<int>(x.size());
    if (n < 3 || n > 5000) {
        throw std::invalid_argument("Shapiro-Wilk needs 3 <= n <= 5000");
    }
    const Extended range = x.back() - x.front();
    if (!(range > 0) || !std::isfinite(range)) {
        throw std::invalid_argument("Shapiro-Wilk needs values not all equal");
    }
    const int half = n / 2;
    const Extended nn = n;
    // Royston's coefficients: the expected normal order statistics by Blom's approximation
    // mᵢ = Φ⁻¹((i − 3/8)/(n + 1/4)), the two outer a's by his polynomials in 1/√n, the inner
    // ones mᵢ scaled so that Σ a² = 1. a[i] belongs to x(n+1−i) − x(i), i = 1..n/2.
    std::vector<Extended> m(static_cast<std::size_t>(half) + 1);
    Extended sumM2 = 0;
    for (int i = 1; i <= half; ++i) {
        m[static_cast<std::size_t>(i)] =
            NormalQuantile((i - Extended{0.375L}) / (nn + Extended{0.25L}));
        sumM2 += m[static_cast<std::size_t>(i)] * m[static_cast<std::size_t>(i)];
    }
    sumM2 *= 2;
    const Extended rootSumM2 = std::sqrt(sumM2);
    const Extended u = 1 / std::sqrt(nn);
    std::vector<Extended> a(static_cast<std::size_t>(half) + 1);
    if (n == 3) {
        a[1] = std::sqrt(Extended{0.5L});
    } else {
        const Extended a1 =
            Polynomial({0, 0.221157L, -0.147981L, -2.071190L, 4.434685L, -2.706056L}, u) -
            m[1] / rootSumM2;
        a[1] = a1;
        int inner = 2;
        Extended factor = 0;
        if (n > 5) {
            const Extended a2 =
                Polynomial({0, 0.042981L, -0.293762L, -1.752461L, 5.682633L, -3.582633L}, u) -
                m[2] / rootSumM2;
            a[2] = a2;
            inner = 3;
            factor = std::sqrt((sumM2 - 2 * m[1] * m[1] - 2 * m[2] * m[2]) /
                               (1 - 2 * a1 * a1 - 2 * a2 * a2));
        } else {
            factor = std::sqrt((sumM2 - 2 * m[1] * m[1]) / (1 - 2 * a1 * a1));
        }
        for (int i = inner; i <= half; ++i) {
            a[static_cast<std::size_t>(i)] = -m[static_cast<std::size_t>(i)] / factor;
        }
    }
    if (n == 3) {
        // Three values with gaps u and v (scaled to u + v = 1) have W = 3(u + v)²/(4q) for
        // q = u² + uv + v², and the exact law P = (6/π)·(arcsin √W − arcsin √(3/4)). The
        // difference of arcsines is arcsin of (4W − 3)/(2(√W + √(3(1 − W)))), and 4W − 3 =
        // 3uv/q: so a tie gives W = 3/4 and p = 0 exactly, rather than rounding noise.
        const Extended u = (x[1] - x[0]) / range;
        const Extended v = (x[2] - x[1]) / range;
        const Extended q = u * u + u * v + v * v;
        w = 3 * (u + v) * (u + v) / (4 * q);
        const Extended oneMinus = (u - v) * (u - v) / (4 * q);
        const Extended pi = boost::math::constants::pi<Extended>();
        const Extended sine = 3 * u * v / q / (2 * (std::sqrt(w) + std::sqrt(3 * oneMinus)));
        p = std::clamp(6 / pi * std::asin(std::min(sine, Extended{1})), Extended{0}, Extended{1});
        return;
    }
    // W is the squared correlation of the coefficients with the values; 1 − W as a product of
    // a difference and a sum keeps its digits when W is close to 1. The values are divided by
    // their range, so that no square overflows.
    Extended meanX = 0;
    for (const Extended v : x) {
        meanX += v / range;
    }
    meanX /= nn;
    Extended ssa = 0;
    Extended ssx = 0;
    Extended sax = 0;
    for (int j = 0; j < n; ++j) {
        Extended aj = 0;
        if (j < half) {
            aj = -a[static_cast<std::size_t>(j + 1)];
        } else if (j >= n - half) {
            aj = a[static_cast<std::size_t>(n - j)];
        }
        const Extended dx = x[static_cast<std::size_t>(j)] / range - meanX;
        ssa += aj * aj;
        ssx += dx * dx;
        sax += aj * dx;
    }
    const Extended root = std::sqrt(ssa * ssx);
    const Extended oneMinusW = std::max(Extended{0}, (root - sax) * (root + sax) / (ssa * ssx));
    w = 1 - oneMinusW;
    if (!(oneMinusW > 0)) {
        p = 1;
        return;
    }
    const Extended logOneMinusW = std::log(oneMinusW);
    Extended y = 0;
    Extended mean = 0;
    Extended sd = 0;
    if (n <= 11) {
        const Extended gamma = Polynomial({-2.273L, 0.459L}, nn);
        if (logOneMinusW >= gamma) {
            // Below the least W Royston's normalisation reaches: no p worth a digit.
            p = 0;
            return;
        }
        y = -std::log(gamma - logOneMinusW);
        mean = Polynomial({0.5440L, -0.39978L, 0.025054L, -6.714e-4L}, nn);
        sd = std::exp(Polynomial({1.3822L, -0.77857L, 0.062767L, -0.0020322L}, nn));
    } else {
        const Extended logN = std::log(nn);
        y = logOneMinusW;
        mean = Polynomial({-1.5861L, -0.31082L, -0.083751L, 0.0038915L}, logN);
        sd = std::exp(Polynomial({-0.4803L, -0.082676L, 0.0030302L}, logN));
    }
    p = UpperNormalTail((y - mean) / sd);
}

ShapiroWilkResult ShapiroWilkCriterion(const TSampleStats& stats, double alpha) {
    CheckSignificanceLevel(alpha);
    ShapiroWilkResult result;
    result.Alpha = alpha;
    const std::int32_t n = stats.SampleSize;
    if (builder::X(stats, 1) == builder::X(stats, n)) {
        result.NotApplicable = "Критерий неприменим: все значения выборки равны";
        return result;
    }
    std::vector<Extended> sorted;
    sorted.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) {
        sorted.push_back(builder::X(stats, i));
    }
    ShapiroWilk(sorted, result.W, result.PValue);
    result.Agrees = result.PValue > Extended{alpha};
    return result;
}

namespace {

// The bins of FittedKolmogorovD, kept from one repetition to the next.
struct Bins {
    std::vector<int> Count;
    std::vector<double> Least;
    std::vector<double> Largest;
};

double FittedD(TheoreticalLaw law, const double* y, int n, std::vector<double>& u, Bins& bins) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += y[i];
    }
    const double mean = sum / n;
    double squares = 0;
    for (int i = 0; i < n; ++i) {
        squares += (y[i] - mean) * (y[i] - mean);
    }
    const double s = std::sqrt(squares / (n - 1));
    u.resize(static_cast<std::size_t>(n));
    switch (law) {
    case TheoreticalLaw::Normal: {
        const double scale = -1 / (s * std::sqrt(2.0));
        for (int i = 0; i < n; ++i) {
            u[static_cast<std::size_t>(i)] = 0.5 * std::erfc((y[i] - mean) * scale);
        }
        break;
    }
    case TheoreticalLaw::Uniform: {
        const double low = mean - std::sqrt(3.0) * s;
        const double width = 2 * std::sqrt(3.0) * s;
        for (int i = 0; i < n; ++i) {
            u[static_cast<std::size_t>(i)] = std::clamp((y[i] - low) / width, 0.0, 1.0);
        }
        break;
    }
    case TheoreticalLaw::Exponential: {
        const double rate = 1 / mean;
        for (int i = 0; i < n; ++i) {
            u[static_cast<std::size_t>(i)] = -std::expm1(-rate * y[i]);
        }
        break;
    }
    }
    bins.Count.assign(static_cast<std::size_t>(n), 0);
    bins.Least.resize(static_cast<std::size_t>(n));
    bins.Largest.resize(static_cast<std::size_t>(n));
    for (const double v : u) {
        const auto bin = static_cast<std::size_t>(std::clamp(static_cast<int>(v * n), 0, n - 1));
        if (bins.Count[bin]++ == 0) {
            bins.Least[bin] = v;
            bins.Largest[bin] = v;
        } else {
            bins.Least[bin] = std::min(bins.Least[bin], v);
            bins.Largest[bin] = std::max(bins.Largest[bin], v);
        }
    }
    double d = 0;
    int before = 0;
    for (std::size_t bin = 0; bin < static_cast<std::size_t>(n); ++bin) {
        const int count = bins.Count[bin];
        if (count == 0) {
            continue;
        }
        d = std::max(d, bins.Least[bin] - static_cast<double>(before) / n);
        before += count;
        d = std::max(d, static_cast<double>(before) / n - bins.Largest[bin]);
    }
    return d;
}

// 53 random bits as a double in [0, 1): exact.
double Unit(Xoshiro256StarStar& bits) {
    return static_cast<double>(bits.next() >> 11) * 0x1p-53;
}

} // namespace

double FittedKolmogorovD(TheoreticalLaw law, const double* values, int n) {
    std::vector<double> u;
    Bins bins;
    return FittedD(law, values, n, u, bins);
}

std::uint64_t MonteCarloSeed(const TSampleStats& stats, TheoreticalLaw law) {
    const char tag = law == TheoreticalLaw::Normal    ? 'N'
                     : law == TheoreticalLaw::Uniform ? 'U'
                                                      : 'E';
    return Fnv1a64(std::string("Kolmogorov ") + tag + " " + SampleFingerprint(stats));
}

// The draws of one repetition come from our generator's bits, but their transformations are in
// double with the C library's logarithm, for speed: unlike the variants, whose texts must be the
// same everywhere, a repetition only counts whether its D* reaches D, and a last-bit difference
// of a logarithm moves D* by about 1E-16, which changes that count only for a D* within 1E-16
// of D.
void MonteCarloStatistics(TheoreticalLaw law, int n, std::uint64_t seed, int first, int last,
                          double* out) {
    std::vector<double> y(static_cast<std::size_t>(n));
    std::vector<double> u;
    Bins bins;
    for (int r = first; r < last; ++r) {
        Xoshiro256StarStar bits(Mix64(seed + static_cast<std::uint64_t>(r)));
        switch (law) {
        case TheoreticalLaw::Normal:
            // Marsaglia's polar method: two values for each pair accepted in the unit disc.
            for (std::size_t i = 0; i < y.size();) {
                double v1 = 0;
                double v2 = 0;
                double s = 0;
                do {
                    v1 = 2 * Unit(bits) - 1;
                    v2 = 2 * Unit(bits) - 1;
                    s = v1 * v1 + v2 * v2;
                } while (!(s > 0 && s < 1));
                const double factor = std::sqrt(-2 * std::log(s) / s);
                y[i++] = v1 * factor;
                if (i < y.size()) {
                    y[i++] = v2 * factor;
                }
            }
            break;
        case TheoreticalLaw::Uniform:
            for (double& v : y) {
                v = Unit(bits);
            }
            break;
        case TheoreticalLaw::Exponential:
            for (double& v : y) {
                v = -std::log1p(-Unit(bits));
            }
            break;
        }
        out[r - first] = FittedD(law, y.data(), n, u, bins);
    }
}

namespace {

// The D* of one seed, law, n and B, sorted. They do not depend on the level nor on the sample
// beyond its seed, so a new level, the other views of the same law and the report's conclusions
// take them from here: a level changed over a table shown is a search, not 10 000 samples
// again. The last few kept, for the three laws of a sample or two.
std::shared_ptr<const std::vector<double>> SortedStatistics(TheoreticalLaw law, int n,
                                                            std::uint64_t seed, int repetitions) {
    struct Entry {
        TheoreticalLaw Law;
        int N;
        std::uint64_t Seed;
        int Repetitions;
        std::shared_ptr<const std::vector<double>> Sorted;
    };
    static std::mutex guard;
    static std::deque<Entry> kept;
    constexpr std::size_t Kept = 6;
    {
        const std::lock_guard<std::mutex> lock(guard);
        for (const Entry& entry : kept) {
            if (entry.Law == law && entry.N == n && entry.Seed == seed &&
                entry.Repetitions == repetitions) {
                return entry.Sorted;
            }
        }
    }
    auto statistics = std::make_shared<std::vector<double>>(static_cast<std::size_t>(repetitions));
    const int threads = ThreadsFor(repetitions, n);
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t) {
            const int first = static_cast<int>(static_cast<long>(repetitions) * t / threads);
            const int last = static_cast<int>(static_cast<long>(repetitions) * (t + 1) / threads);
            workers.emplace_back([&, first, last] {
                MonteCarloStatistics(law, n, seed, first, last, statistics->data() + first);
            });
        }
        MonteCarloStatistics(law, n, seed, 0,
                             static_cast<int>(static_cast<long>(repetitions) / threads),
                             statistics->data());
    }
    std::sort(statistics->begin(), statistics->end());
    const std::lock_guard<std::mutex> lock(guard);
    kept.push_front({law, n, seed, repetitions, statistics});
    if (kept.size() > Kept) {
        kept.pop_back();
    }
    return statistics;
}

} // namespace

MonteCarloKolmogorovResult MonteCarloKolmogorovOf(const TSampleStats& stats,
                                                  const KolmogorovResult& kolmogorov,
                                                  int repetitions) {
    if (repetitions < 1) {
        throw std::invalid_argument("Monte-Carlo criterion needs a repetition");
    }
    MonteCarloKolmogorovResult result;
    result.Law = kolmogorov.Fit.Law;
    result.Alpha = kolmogorov.Alpha;
    if (!kolmogorov.NotApplicable.empty()) {
        result.NotApplicable = kolmogorov.NotApplicable;
        return result;
    }
    const int n = stats.SampleSize;
    result.Seed = MonteCarloSeed(stats, result.Law);
    result.Repetitions = repetitions;
    result.D = kolmogorov.D;
    const std::shared_ptr<const std::vector<double>> sorted =
        SortedStatistics(result.Law, n, result.Seed, repetitions);
    const std::vector<double>& statistics = *sorted;
    const double observed = static_cast<double>(result.D);
    result.AtLeastAsLarge = static_cast<int>(
        statistics.end() - std::lower_bound(statistics.begin(), statistics.end(), observed));
    const Extended b = repetitions;
    result.PValue = (1 + Extended{static_cast<Extended>(result.AtLeastAsLarge)}) / (b + 1);
    result.StandardError = std::sqrt(result.PValue * (1 - result.PValue) / b);
    const int k = static_cast<int>(std::floor(result.Alpha * (repetitions + 1.0)));
    result.HasCritical = k >= 1;
    if (result.HasCritical) {
        result.Critical = statistics[static_cast<std::size_t>(repetitions - k)];
    }
    result.Agrees = result.PValue > Extended{result.Alpha};
    return result;
}

} // namespace pelor
