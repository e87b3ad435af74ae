// SPDX-License-Identifier: MIT
// Criteria of agreement for a law whose parameters are estimated from the same sample.
//
// Kolmogorov's limiting distribution holds for a law given in advance; with the parameters
// fitted to the sample D comes out smaller, so λкр of that distribution rarely rejects a right
// law and too often keeps a wrong one. Here, beside it:
//
// - Lilliefors' criterion for the normal law (Lilliefors, JASA 62, 1967): the same D, its
//   p-value by the approximation of Dallal and Wilkinson (Am. Statistician 40, 1986),
//   p = exp(−7,01256·D²·(n + 2,78019) + 2,99587·D·√(n + 2,78019) − 0,122119 + 0,974598/√n
//   + 1,67997/n), for n > 100 with D·(n/100)^0,49 and n = 100 in it; that formula is made for
//   p ≤ 0,1. Above 0,1 Stephens' modified statistic D·(√n − 0,01 + 0,85/√n) (Stephens, JASA 69,
//   1974) and a quartic in it fitted to his table give p: 1 up to 0,302, 0 beyond 1,31. This is
//   how R's nortest::lillie.test gives p, for n ≥ 5.
// - Shapiro–Wilk's criterion for the normal law: W and its p by Royston's approximations
//   (Royston, Statistics and Computing 2, 1992; Applied Statistics 44, 1995, algorithm AS R94),
//   as R's shapiro.test; for n = 3 the exact distribution of W; valid for 3 ≤ n ≤ 5000.
// - Kolmogorov's criterion with estimated parameters by Monte Carlo, for every law: the
//   parametric bootstrap draws samples of the same n from the law, fits the law to each by the
//   same rule (FitLaw's moments) and takes its D. The three laws' D do not depend on the true
//   location and scale under these estimates (they shift and stretch with the sample), so the
//   draws are of the standard law: N(0, 1), U[0, 1], the exponential law of mean 1; so a sample
//   near the double's range draws nothing that overflows. p = (1 + m)/(B + 1) for m of B
//   repetitions with D* ≥ D (Davison and Hinkley, Bootstrap Methods and their Application,
//   1997): never 0, and since D's law here depends on no parameter, exact in level for a right
//   law. Its standard error √(p(1 − p)/B). Repetition i draws from xoshiro256**
//   (random_variates.h) seeded by Mix64(seed + i), the seed the FNV-1a hash of the sample's
//   fingerprint and the law: the same sample always gives the same p, and the repetitions may
//   be shared among threads in any way with the same result.
//
// Every verdict: the law is rejected at level α when p ≤ α.
#pragma once

#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelor {

struct KolmogorovResult;

/// Repetitions of the Monte-Carlo criterion unless told otherwise: a p near 0,05 then has a
/// standard error of about 0,002.
inline constexpr int DefaultMonteCarloRepetitions = 10000;

/// Lilliefors' p-value of D for n ≥ 5 values, as above.
Extended LillieforsPValue(Extended d, int n);

struct LillieforsResult {
    double Alpha = 0.05;
    std::string NotApplicable; ///< why it cannot be formed, in Russian; empty when it can
    Extended D = 0;
    Extended PValue = 0;
    bool Agrees = false;
};

/// Lilliefors' criterion from Kolmogorov's criterion of the normal law on n values.
LillieforsResult LillieforsOf(const KolmogorovResult& kolmogorov, int n);

struct ShapiroWilkResult {
    double Alpha = 0.05;
    std::string NotApplicable;
    Extended W = 0;
    Extended PValue = 0;
    bool Agrees = false;
};

/// Shapiro–Wilk's W and p of the sorted values x[0..n−1], 3 ≤ n ≤ 5000, not all equal;
/// std::invalid_argument otherwise.
void ShapiroWilk(const std::vector<Extended>& sorted, Extended& w, Extended& p);

ShapiroWilkResult ShapiroWilkCriterion(const TSampleStats& stats, double alpha);

struct MonteCarloKolmogorovResult {
    TheoreticalLaw Law = TheoreticalLaw::Normal;
    double Alpha = 0.05;
    std::string NotApplicable;
    std::uint64_t Seed = 0;
    int Repetitions = 0;    ///< B
    int AtLeastAsLarge = 0; ///< m: repetitions with D* ≥ D
    Extended D = 0;
    Extended PValue = 0;        ///< (1 + m)/(B + 1)
    Extended StandardError = 0; ///< √(p(1 − p)/B)
    /// Dкр: the k-th largest D* for k = ⌊α(B + 1)⌋. p ≤ α means m ≤ k − 1, which is D > Dкр:
    /// the law agrees with the sample exactly when D ≤ Dкр.
    Extended Critical = 0;
    bool HasCritical = false; ///< false when α·(B + 1) < 1: no D is rejected
    bool Agrees = false;
};

/// D of a sample without ties, in any order, with the law fitted to it by FitLaw's rule: the
/// statistic each repetition computes, in O(n) without sorting. With uᵢ = F(yᵢ), D is the
/// greatest of i/n − u(i) and u(i) − (i − 1)/n over the order statistics u(i). Put the u into
/// n bins of width 1/n: within a bin two neighbours differ by less than 1/n while their ranks
/// differ by 1, so i/n − u(i) is greatest at the bin's largest u and u(i) − (i − 1)/n at its
/// least; a bin's count, least and largest u and the counts of the bins before it give D.
double FittedKolmogorovD(TheoreticalLaw law, const double* values, int n);

/// The seed of the Monte-Carlo criterion of this sample and law.
std::uint64_t MonteCarloSeed(const TSampleStats& stats, TheoreticalLaw law);

/// D* of repetitions first..last−1 of a criterion with this seed, one per repetition.
void MonteCarloStatistics(TheoreticalLaw law, int n, std::uint64_t seed, int first, int last,
                          double* out);

/// The Monte-Carlo criterion of Kolmogorov's D of this sample and law, B repetitions.
MonteCarloKolmogorovResult MonteCarloKolmogorovOf(const TSampleStats& stats,
                                                  const KolmogorovResult& kolmogorov,
                                                  int repetitions = DefaultMonteCarloRepetitions);

} // namespace pelor
