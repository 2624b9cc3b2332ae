// The generation step on a random field with about 10 % live cells: the per-cell reference and
// every kernel this CPU supports, in one run, each repeated so that the medians can be read.
// Each kernel also reports "x_reference", how many times faster than the reference's median
// (measured first, in the same run) it is; the console prints it as a rate ("/s"), but the
// number is the plain factor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "core/rules.h"
#include "core/step.h"
#include "core/world_grid.h"
#include "tests/core/reference_step_support.h"

using namespace life;

namespace {

constexpr int kGenerationsPerField = 100;
constexpr int kRepetitions = 9;  // then the field is dealt afresh, outside the timing

WorldGrid randomField() {
    WorldGrid grid;
    std::mt19937 random(2024);
    std::bernoulli_distribution alive(0.1);
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y) grid.at(x, y) = alive(random) ? 1 : 0;
    WrapBorders(grid);
    return grid;
}

RuleSets defaultSets() {
    RuleSets sets;
    BuildRuleSets(DefaultRule(), sets);
    return sets;
}

template <class Step>
void runSteps(benchmark::State& state, Step step) {
    const WorldGrid start = randomField();
    const RuleSets sets = defaultSets();
    WorldGrid grid = start;
    int population = 0;
    int generations = 0;
    for (auto _ : state) {
        step(population, grid, sets);
        benchmark::DoNotOptimize(population);
        benchmark::ClobberMemory();
        if (++generations % kGenerationsPerField == 0) {
            state.PauseTiming();
            grid = start;
            state.ResumeTiming();
        }
    }
}

void referenceStep(int& population, WorldGrid& grid, const RuleSets& sets) {
    population = reference::ReferenceStep(grid, sets, false, 0);
}

double referenceMedianSeconds() {
    const WorldGrid start = randomField();
    const RuleSets sets = defaultSets();
    WorldGrid grid = start;
    std::vector<double> seconds;
    for (int i = 0; i < 201; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        int population = 0;
        referenceStep(population, grid, sets);
        benchmark::DoNotOptimize(population);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const double reference = referenceMedianSeconds();
    benchmark::RegisterBenchmark("step/reference",
                                 [](benchmark::State& state) { runSteps(state, referenceStep); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    for (StepKernel kernel : SupportedStepKernels()) {
        const std::string name = std::string("step/") + StepKernelName(kernel);
        benchmark::RegisterBenchmark(
            name.c_str(),
            [kernel, reference](benchmark::State& state) {
                GenerationStep step(kernel);
                runSteps(state, [&step](int& population, WorldGrid& grid, const RuleSets& sets) {
                    step.ComputeNextGeneration(population, grid, sets, false, 0);
                });
                state.counters["x_reference"] =
                    benchmark::Counter(reference * static_cast<double>(state.iterations()),
                                       benchmark::Counter::kIsRate);
            })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
