// SPDX-License-Identifier: MIT
#pragma once

// Random samples that are the same on every machine: the variants a teacher hands out, and any
// Monte-Carlo check, draw from this one generator with an explicit seed.
//
// Nothing here comes from <random>'s distributions, whose values differ between standard
// libraries, nor from libm's transcendental functions, which are not required to round
// correctly: the bits come from xoshiro256**, the logarithm is our own series in the 80-bit
// extended type built of +, −, × and ÷ alone, and the square root is IEEE's, which rounds
// correctly by definition. So every step is an exactly rounded operation of IEEE 754 on the x87
// extended type, and one seed gives the same bits wherever the program runs.

#include "number_texts.h"
#include "theoretical_laws.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number generators",
/// OOPSLA 2014; the constants of Vigna's reference splitmix64.c): fills a generator's state
/// from one 64-bit seed.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) noexcept : state_(seed) {}
    std::uint64_t next() noexcept;

private:
    std::uint64_t state_;
};

/// SplitMix64's output function alone: a bijection of 64-bit words that scatters every bit.
std::uint64_t Mix64(std::uint64_t word) noexcept;

/// xoshiro256** 1.0 (Blackman and Vigna, "Scrambled linear pseudorandom number generators",
/// ACM TOMS 47(4), 2021; reference xoshiro256starstar.c), its state filled by SplitMix64 from
/// the seed as the authors advise. Period 2^256 − 1.
class Xoshiro256StarStar {
public:
    explicit Xoshiro256StarStar(std::uint64_t seed) noexcept;
    /// A generator in this state, which must not be all zeros (the reference's test vectors
    /// start from a given state).
    static Xoshiro256StarStar FromState(const std::array<std::uint64_t, 4>& state) noexcept;
    std::uint64_t next() noexcept;

private:
    Xoshiro256StarStar() = default;
    std::array<std::uint64_t, 4> s_{};
};

/// The natural logarithm of a positive finite x, from the 80-bit type's basic operations only:
/// x = m·2^e with m in [√½, √2), ln x = e·ln 2 + 2·artanh((m − 1)/(m + 1)) by its series. Within
/// a few units of the last place of the extended type, and the same bits on every machine.
Extended PortableLog(Extended x);

/// A law to draw from and its two parameters: normal (mean, standard deviation), uniform (least,
/// greatest), exponential (mean; the second unused).
struct VariateLaw {
    TheoreticalLaw Law = TheoreticalLaw::Normal;
    Extended First = 0;
    Extended Second = 1;
};

/// Values of a law from one seed.
///
/// - uniform in [0, 1): the generator's 64 bits times 2^−64, exact in the extended type;
/// - normal: Marsaglia's polar method (Marsaglia and Bray, SIAM Review 6, 1964): u, v uniform in
///   (−1, 1) until 0 < s = u² + v² < 1, then u·√(−2 ln s / s) and v·√(−2 ln s / s) are two
///   independent standard normal values, the second kept for the next call; no sine or cosine;
/// - uniform in [a, b]: a + (b − a)·U, never past b;
/// - exponential of mean μ: −μ·ln(1 − U), never negative.
class VariateGenerator {
public:
    explicit VariateGenerator(std::uint64_t seed) noexcept : bits_(seed) {}
    /// The next uniform value in [0, 1).
    Extended unit() noexcept;
    /// The next standard normal value.
    Extended standardNormal();
    /// The next value of the law.
    Extended next(const VariateLaw& law);

private:
    Xoshiro256StarStar bits_;
    bool hasSpare_ = false;
    Extended spare_ = 0;
};

/// FNV-1a, 64 bits (Fowler, Noll and Vo; offset basis 14695981039346656037, prime
/// 1099511628211), over the bytes of the text.
std::uint64_t Fnv1a64(std::string_view bytes,
                      std::uint64_t hash = 14695981039346656037ull) noexcept;

/// The seed of one variant (numbered from 1) of a set drawn with `seed`: Mix64(seed ⊕
/// Mix64(variant)), so each variant has a stream of its own and adding variants to a set leaves
/// the earlier ones as they were.
std::uint64_t VariantSeed(std::uint64_t seed, int variant) noexcept;

/// Whether the value is written exactly with at most `decimals` decimals: whether it reads back
/// as itself from its fixed text of that many.
bool HasAtMostDecimals(Extended value, int decimals);

/// The value texts of one variant: `size` values of the law drawn with VariantSeed(seed,
/// variant), each written by FloatToStrF's fixed format with `decimals` decimals (0..6), which
/// rounds exactly on the decimal digits. The law's values must stay below 10^12 in magnitude,
/// so that the fixed format keeps every decimal. The bounds of a uniform law must have at most
/// `decimals` decimals themselves (HasAtMostDecimals), since rounding keeps a value inside
/// them only then; std::invalid_argument otherwise.
std::vector<std::string> VariantSampleTexts(const VariateLaw& law, int size, int decimals,
                                            std::uint64_t seed, int variant);

} // namespace pelor
