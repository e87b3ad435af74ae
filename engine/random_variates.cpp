// SPDX-License-Identifier: MIT
#include "random_variates.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelor {

namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) noexcept {
    return (x << k) | (x >> (64 - k));
}

// ln 2 rounded to the extended type: e·ln 2 is then off by at most |e|·2^−66, far below what
// any text of a value shows for the exponents a sample reaches.
constexpr Extended kLn2 = 0.693147180559945309417232121458176568L;

} // namespace

std::uint64_t Mix64(std::uint64_t z) noexcept {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::next() noexcept {
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix64(state_);
}

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed) noexcept {
    SplitMix64 fill(seed);
    for (std::uint64_t& word : s_)
        word = fill.next();
    // SplitMix64 gives four zero words for no seed, but the all-zero state is xoshiro's one
    // fixed point, so it is ruled out here rather than trusted to the filling.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
        s_[0] = 1;
}

Xoshiro256StarStar
Xoshiro256StarStar::FromState(const std::array<std::uint64_t, 4>& state) noexcept {
    Xoshiro256StarStar generator;
    generator.s_ = state;
    return generator;
}

std::uint64_t Xoshiro256StarStar::next() noexcept {
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

Extended PortableLog(Extended x) {
    if (!(x > 0) || !std::isfinite(x))
        throw std::domain_error("PortableLog: argument outside (0, +inf)");
    int exponent = 0;
    // frexp and ldexp only take the number apart and put it together: exact.
    Extended m = std::frexp(x, &exponent); // m in [0.5, 1)
    constexpr Extended kRootHalf = 0.707106781186547524401L;
    if (m < kRootHalf) {
        m = std::ldexp(m, 1);
        --exponent;
    }
    // |s| ≤ 0.1716, s² ≤ 0.0295: after 15 terms of Σ s^2k/(2k + 1) the next is below 2^−70 of
    // the sum.
    const Extended s = (m - 1) / (m + 1);
    const Extended s2 = s * s;
    Extended series = 0;
    for (int k = 15; k >= 0; --k)
        series = series * s2 + 1 / Extended(2 * k + 1);
    const Extended e = Extended(exponent);
    return e * kLn2 + 2 * s * series;
}

Extended VariateGenerator::unit() noexcept {
    // 2^−64: a 64-bit word fits the extended type's significand, so the product is exact.
    constexpr Extended kScale = 1.0L / 18446744073709551616.0L;
    return Extended(bits_.next()) * kScale;
}

Extended VariateGenerator::standardNormal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    for (;;) {
        const Extended u = 2 * unit() - 1;
        const Extended v = 2 * unit() - 1;
        const Extended s = u * u + v * v;
        if (s >= 1 || s == 0)
            continue;
        // √ is IEEE's and rounds correctly; the logarithm is ours.
        const Extended factor = std::sqrt(-2 * PortableLog(s) / s);
        spare_ = v * factor;
        hasSpare_ = true;
        return u * factor;
    }
}

Extended VariateGenerator::next(const VariateLaw& law) {
    switch (law.Law) {
    case TheoreticalLaw::Normal:
        return law.First + law.Second * standardNormal();
    case TheoreticalLaw::Uniform: {
        const Extended value = law.First + (law.Second - law.First) * unit();
        return value > law.Second ? law.Second : value;
    }
    case TheoreticalLaw::Exponential:
        // 1 − U is exact and lies in (0, 1]; 0 − … keeps ln 1 = 0 from giving −0.
        return 0 - law.First * PortableLog(1 - unit());
    }
    throw std::invalid_argument("VariateGenerator: unknown law");
}

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) noexcept {
    for (const char c : bytes) {
        hash ^= std::uint64_t(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t VariantSeed(std::uint64_t seed, int variant) noexcept {
    return Mix64(seed ^ Mix64(std::uint64_t(std::int64_t(variant))));
}

bool HasAtMostDecimals(Extended value, int decimals) {
    Extended back = 0;
    return TryStrToFloat(FloatToStrF(value, TFloatFormat::ffFixed, 18, decimals), back) &&
           back == value;
}

std::vector<std::string> VariantSampleTexts(const VariateLaw& law, int size, int decimals,
                                            std::uint64_t seed, int variant) {
    if (decimals < 0 || decimals > 6)
        throw std::invalid_argument("VariantSampleTexts: decimals outside 0..6");
    // A text rounded from a value inside [a, b] stays inside when a and b lie on the grid of
    // the decimals, since rounding never passes a point of its own grid.
    if (law.Law == TheoreticalLaw::Uniform &&
        !(HasAtMostDecimals(law.First, decimals) && HasAtMostDecimals(law.Second, decimals)))
        throw std::invalid_argument(
            "VariantSampleTexts: bounds with more decimals than the values");
    VariateGenerator generator(VariantSeed(seed, variant));
    std::vector<std::string> texts;
    texts.reserve(std::size_t(std::max(size, 0)));
    for (int i = 0; i < size; ++i)
        texts.push_back(FloatToStrF(generator.next(law), TFloatFormat::ffFixed, 18, decimals));
    return texts;
}

} // namespace pelor
