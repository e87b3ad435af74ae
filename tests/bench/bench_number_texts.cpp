// SPDX-License-Identifier: MIT
// Number texts: reading typical cell texts, telling numbers from other lines, and writing values
// in the formats the windows use. Goal: one formatting well under 1 microsecond.
#include "number_texts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using pelor::Extended;
using pelor::TFloatFormat;

// Commas, signs, padding blanks and both e and E exponents are mixed, so a pass over all eight
// texts does not favour one form.
constexpr std::array<std::string_view, 8> kNumberTexts = {
    "12,5", "-3,14159", "0,001", "1234567", " 2,5e-3 ", "100", "-0,75", "6,02214076E23"};

// Numbers stand beside a word, an empty text and blanks alone, so the reported time averages over
// unlike lines.
constexpr std::array<std::string_view, 8> kMixedLines = {
    "12,5", "Выборка", "", "-3,14159", "1.5", "    ", "x = 4", "6,02214076E23"};

// The same eight numbers as kNumberTexts, in the same order, which keeps reading and writing times
// comparable; change both together.
constexpr std::array<double, 8> kValues = {12.5,   -3.14159, 0.001, 1234567.0,
                                           2.5e-3, 100.0,    -0.75, 6.02214076e23};

void BM_StrToFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps, so with eight texts pass 9 (i = 8) reads entry 0 again. DoNotOptimize
        // keeps the unused result from letting the compiler drop the call.
        benchmark::DoNotOptimize(pelor::StrToFloat(kNumberTexts[i++ % kNumberTexts.size()]));
    }
}
BENCHMARK(BM_StrToFloat);

void BM_IsFloatText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelor::IsFloatText(kMixedLines[i++ % kMixedLines.size()]));
    }
}
BENCHMARK(BM_IsFloatText);

// The file reader's worst case: long lines that are not numbers; reported in bytes per second.
void BM_IsFloatTextLongLine(benchmark::State& state) {
    const std::string line(static_cast<std::size_t>(state.range(0)), '7');
    // The x comes last, so a left-to-right check sees only digits until the final character.
    const std::string text = line + "x";
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelor::IsFloatText(text));
    }
    // The x counts too: Arg(80) gives 81 bytes per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
// Similar bytes per second at both lengths means the cost grows linearly.
BENCHMARK(BM_IsFloatTextLongLine)->Arg(80)->Arg(1 << 20);

void BM_FloatToStr(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelor::FloatToStr(kValues[i++ % kValues.size()]));
    }
}
BENCHMARK(BM_FloatToStr);

void BM_FloatToStrExtended(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The cast comes before the division, so the quotient is computed in Extended; 12.5 / 3
        // gives 4.1666..., a value without a short decimal form.
        const Extended value = static_cast<Extended>(kValues[i++ % kValues.size()]) / 3;
        benchmark::DoNotOptimize(pelor::FloatToStr(value));
    }
}
BENCHMARK(BM_FloatToStrExtended);

void BM_FloatToStrFGeneral(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            pelor::FloatToStrF(kValues[i++ % kValues.size()], TFloatFormat::ffGeneral, 4, 10));
    }
}
BENCHMARK(BM_FloatToStrFGeneral);

void BM_FloatToStrFFixed(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // Same values as the general format above, so the two timings differ by the format
        // arguments alone.
        benchmark::DoNotOptimize(
            pelor::FloatToStrF(kValues[i++ % kValues.size()], TFloatFormat::ffFixed, 6, 3));
    }
}
BENCHMARK(BM_FloatToStrFFixed);

} // namespace

BENCHMARK_MAIN();
