// SPDX-License-Identifier: MIT
// The check of a student's answers on the largest grouped data, 10 000 groups with a total of
// 10^12: about 150 wrong answers spread over every key (each per-row key at a few rows), so that
// each is recomputed under every slip that applies to it. The answers window judges again at
// every keystroke: the first judge() after the check is built, and every one after it, must fit
// in one frame (16 ms).
#include "answer_check.h"
#include "number_texts.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pelor;

constexpr std::size_t Groups = 10'000;
constexpr std::int64_t Total = 1'000'000'000'000;

// A bell-shaped series of groups 0,05 apart whose frequencies add up to Total.
GroupedSample Series(GroupedKind kind) {
    GroupedSample sample;
    sample.Kind = kind;
    const double middle = (static_cast<double>(Groups) - 1) / 2;
    const double spread = static_cast<double>(Groups) / 6.65;
    const double peak = static_cast<double>(Total) / (spread * std::sqrt(2 * M_PI));
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < Groups; ++i) {
        const double z = (static_cast<double>(i) - middle) / spread;
        const auto n = static_cast<std::int64_t>(1 + peak * std::exp(-z * z / 2));
        const double low = 150.0 + 0.05 * static_cast<double>(i);
        sample.Groups.push_back({low, kind == GroupedKind::Values ? low : low + 0.05, n});
        sum += n;
    }
    sample.Groups[Groups / 2].Frequency += Total - sum;
    return sample;
}

// Every key the sample has, a per-row one at its first rows, each a tenth and one off: about 150
// answers, the more rows per key where the kind of sample has fewer keys.
std::vector<StudentAnswer> WrongAnswers(const AnswerCheck& check, GroupedKind kind) {
    const int rows = kind == GroupedKind::Intervals ? 20 : 11;
    std::vector<StudentAnswer> answers;
    for (const AnswerKey& key : AnswerKeys()) {
        const std::string name(key.Key);
        const bool perRow = name.ends_with("<j>");
        for (int row = 1; row <= (perRow ? rows : 1); ++row) {
            const std::string written =
                perRow ? name.substr(0, name.size() - 3) + IntToStr(row) : name;
            if (const auto value = check.programValue(written)) {
                answers.push_back(
                    {written, FloatToStrF(*value * 1.1L + 1, TFloatFormat::ffGeneral, 4, 0)});
            }
        }
    }
    return answers;
}

// The first judge() of a check just built, the building not timed.
void FirstJudge(benchmark::State& state, GroupedKind kind) {
    const GroupedSample sample = Series(kind);
    std::vector<StudentAnswer> answers;
    for (auto _ : state) {
        state.PauseTiming();
        auto check = std::make_unique<AnswerCheck>(sample, TheoreticalLaw::Normal, 0.05);
        if (answers.empty()) {
            answers = WrongAnswers(*check, kind);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(check->judge(answers).data());
        state.PauseTiming();
        check.reset();
        state.ResumeTiming();
    }
    state.counters["answers"] = static_cast<double>(answers.size());
}

// Every judge() after the first, as while the student types.
void NextJudge(benchmark::State& state, GroupedKind kind) {
    const AnswerCheck check(Series(kind), TheoreticalLaw::Normal, 0.05);
    const std::vector<StudentAnswer> answers = WrongAnswers(check, kind);
    benchmark::DoNotOptimize(check.judge(answers).data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(check.judge(answers).data());
    }
    state.counters["answers"] = static_cast<double>(answers.size());
}

void BM_FirstJudgeOfIntervalSeries(benchmark::State& state) {
    FirstJudge(state, GroupedKind::Intervals);
}
BENCHMARK(BM_FirstJudgeOfIntervalSeries)->Unit(benchmark::kMillisecond);

void BM_NextJudgeOfIntervalSeries(benchmark::State& state) {
    NextJudge(state, GroupedKind::Intervals);
}
BENCHMARK(BM_NextJudgeOfIntervalSeries)->Unit(benchmark::kMillisecond);

void BM_FirstJudgeOfValueSeries(benchmark::State& state) {
    FirstJudge(state, GroupedKind::Values);
}
BENCHMARK(BM_FirstJudgeOfValueSeries)->Unit(benchmark::kMillisecond);

void BM_NextJudgeOfValueSeries(benchmark::State& state) {
    NextJudge(state, GroupedKind::Values);
}
BENCHMARK(BM_NextJudgeOfValueSeries)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
