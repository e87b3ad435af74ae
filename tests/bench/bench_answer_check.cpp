// SPDX-License-Identifier: MIT
// The check of a student's answers on a sample of 500 values: every quantity answered, once
// right at four significant digits and once wrong by a tenth, so that every wrong answer is
// recomputed under every slip that applies to it (the worst case). Goal: the whole check,
// the program's values included, under 50 ms.
#include "answer_check.h"
#include "characteristics.h"
#include "student_sample.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace pelor;

const TSampleStats State = bench::StudentSample();

// Every key the sample has, with its value written by `text`.
template <typename Text> std::vector<StudentAnswer> EveryAnswer(Text text) {
    const AnswerCheck check(State, TheoreticalLaw::Normal, DefaultSignificanceLevel);
    std::vector<StudentAnswer> answers;
    for (const AnswerKey& key : AnswerKeys()) {
        std::string name(key.Key);
        const bool perRow = name.ends_with("<j>");
        for (int row = 1; row <= (perRow ? 100 : 1); ++row) {
            const std::string written =
                perRow ? name.substr(0, name.size() - 3) + IntToStr(row) : name;
            const auto value = check.programValue(written);
            if (!value) {
                break;
            }
            answers.push_back({written, text(*value)});
        }
    }
    return answers;
}

void Check(benchmark::State& state, const std::vector<StudentAnswer>& answers) {
    for (auto _ : state) {
        const std::vector<AnswerJudgement> judged =
            CheckAnswers(State, TheoreticalLaw::Normal, DefaultSignificanceLevel, answers);
        benchmark::DoNotOptimize(judged.data());
    }
    state.counters["answers"] = static_cast<double>(answers.size());
}

void BM_CheckEveryQuantityRight(benchmark::State& state) {
    Check(state, EveryAnswer([](Extended value) {
              return FloatToStrF(value, TFloatFormat::ffGeneral, 4, 0);
          }));
}
BENCHMARK(BM_CheckEveryQuantityRight)->Unit(benchmark::kMillisecond);

void BM_CheckEveryQuantityWrong(benchmark::State& state) {
    Check(state, EveryAnswer([](Extended value) {
              return FloatToStrF(value * 1.1L + 1, TFloatFormat::ffGeneral, 4, 0);
          }));
}
BENCHMARK(BM_CheckEveryQuantityWrong)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
