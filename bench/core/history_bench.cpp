// Snapshot packing and unpacking on each instruction-set path against the bit-by-bit serial
// walk, and the repetition search against the plain scan, at an early and a late generation.
// The history entries differ only in their last word, the hardest case for a word-by-word scan.
// And the memory the compressed history takes per generation in three kinds of run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "core/field_editing.h"
#include "core/history.h"
#include "core/rules.h"
#include "core/run_control.h"
#include "core/shared_settings.h"
#include "core/snapshot.h"
#include "core/step.h"

namespace life {
namespace {

WorldGrid randomWorld() {
    std::mt19937 random(1);
    WorldGrid world;
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) world.at(x, y) = random() % 10 == 0 ? kAlive : kDead;
    }
    return world;
}

void referencePack(const WorldGrid& world, PackedWorld& snapshot) {
    snapshot.words.fill(0);
    int word = 0, bit = 31;
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            if (world.at(x, y) == kAlive) snapshot.words[word] |= uint32_t{1} << bit;
            if (--bit < 0) bit = 31, ++word;
        }
    }
}

void referenceUnpack(WorldGrid& target, const PackedWorld& snapshot) {
    ClearWorld(target);
    int word = 0, bit = 31;
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            if ((snapshot.words[word] >> bit) & 1u) target.at(x, y) = kAlive;
            if (--bit < 0) bit = 31, ++word;
        }
    }
}

// Five repetitions reported as mean, median and spread: these machines are shared, so figures
// are read as medians and as ratios to the reference measured in the same run.
void Medians(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

InstructionSet pathOf(const benchmark::State& state) {
    return static_cast<InstructionSet>(state.range(0));
}

void BM_PackReference(benchmark::State& state) {
    const WorldGrid world = randomWorld();
    PackedWorld snapshot;
    for (auto _ : state) {
        referencePack(world, snapshot);
        benchmark::DoNotOptimize(snapshot.words.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PackReference)->Apply(Medians);

// Argument: 0 portable, 1 SSSE3, 2 AVX2.
void BM_PackWorld(benchmark::State& state) {
    if (!instructionSetSupported(pathOf(state))) return state.SkipWithError("not supported");
    const WorldGrid world = randomWorld();
    PackedWorld snapshot;
    for (auto _ : state) {
        packWorldWith(pathOf(state), world, snapshot);
        benchmark::DoNotOptimize(snapshot.words.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PackWorld)->DenseRange(0, 2)->Apply(Medians);

void BM_UnpackReference(benchmark::State& state) {
    PackedWorld snapshot;
    PackWorld(randomWorld(), snapshot);
    WorldGrid target;
    for (auto _ : state) {
        referenceUnpack(target, snapshot);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnpackReference)->Apply(Medians);

void BM_UnpackWorld(benchmark::State& state) {
    if (!instructionSetSupported(pathOf(state))) return state.SkipWithError("not supported");
    PackedWorld snapshot;
    PackWorld(randomWorld(), snapshot);
    WorldGrid target;
    for (auto _ : state) {
        unpackWorldWith(pathOf(state), target, snapshot);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnpackWorld)->DenseRange(0, 2)->Apply(Medians);

PackedWorld endingIn(uint32_t lastWord) {
    static const PackedWorld base = [] {
        PackedWorld snapshot;
        PackWorld(randomWorld(), snapshot);
        return snapshot;
    }();
    PackedWorld snapshot = base;
    snapshot.words.back() = lastWord;
    return snapshot;
}

// A run sized for the largest limit with entries 0 ... g written, all different.
History runUpTo(int g) {
    History history;
    history.resize(100001);
    for (int q = 0; q <= g; ++q) history.storeSnapshot(q, endingIn(q + 1));
    return history;
}

int naiveRepetition(const History& history, int g) {
    for (int q = 0; q < g; ++q) {
        const PackedWorld& a = history.snapshot(g);
        const PackedWorld& b = history.snapshot(q);
        int w = 0;
        while (w < kPackedWords && a.words[w] == b.words[w]) ++w;
        if (w == kPackedWords) return q;
    }
    return -1;
}

void BM_NaiveRepetition(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    const History history = runUpTo(g);
    for (auto _ : state) benchmark::DoNotOptimize(naiveRepetition(history, g));
}
BENCHMARK(BM_NaiveRepetition)->Arg(100)->Arg(50000)->Unit(benchmark::kMicrosecond)->Apply(Medians);

void BM_FindRepetition(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    const History history = runUpTo(g);
    for (auto _ : state) benchmark::DoNotOptimize(history.FindRepetition(g));
}
BENCHMARK(BM_FindRepetition)->Arg(100)->Arg(50000)->Apply(Medians);

// What a tick adds: store the packed field as entry g (its content changing every time, so the
// index is updated) and search it.
void BM_StoreAndFindRepetition(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    History history = runUpTo(g);
    const PackedWorld contents[] = {endingIn(0), endingIn(g + 1)};
    int turn = 0;
    for (auto _ : state) {
        history.storeSnapshot(g, contents[turn ^= 1]);
        benchmark::DoNotOptimize(history.FindRepetition(g));
    }
}
BENCHMARK(BM_StoreAndFindRepetition)->Arg(100)->Arg(50000)->Apply(Medians);

// What storing a generation costs the thread that steps, against the step itself, in the first
// generations of a run: a fresh history sized for the largest limit, a random field with the
// given share of live cells in percent (50: the busiest start; 10) under the classic rule, each
// generation stored and then stepped, as a tick does. Both are timed around each call; a store
// that waits for room in the compression's queue is timed with its wait.
void BM_StoreAgainstStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int generations = static_cast<int>(state.range(1));
    Clock::duration store{}, step{};
    for (auto _ : state) {
        WorldGrid world;
        std::mt19937 random(5);
        std::bernoulli_distribution alive(static_cast<double>(state.range(0)) / 100);
        for (int x = 0; x < kFieldSize; ++x) {
            for (int y = 0; y < kFieldSize; ++y) world.at(x, y) = alive(random) ? kAlive : kDead;
        }
        WrapBorders(world);
        RuleSets sets;
        BuildRuleSets(defaultRule(), sets);
        GenerationStep stepper;
        History history;
        history.resize(kMaxGenerations + 1);
        for (int g = 0; g < generations; ++g) {
            const auto start = Clock::now();
            history.storeSnapshot(g, world);
            const auto stored = Clock::now();
            benchmark::DoNotOptimize(stepper.ComputeNextGenerationAndWrap(world, sets, {}));
            step += Clock::now() - stored;
            store += stored - start;
        }
    }
    const double count = static_cast<double>(state.iterations()) * generations;
    state.counters["store_us"] = std::chrono::duration<double, std::micro>(store).count() / count;
    state.counters["step_us"] = std::chrono::duration<double, std::micro>(step).count() / count;
    state.counters["store_per_step"] =
        std::chrono::duration<double>(store) / std::chrono::duration<double>(step);
}
BENCHMARK(BM_StoreAgainstStep)
    ->ArgNames({"percent", "generations"})
    ->Args({50, 2000})
    ->Args({10, 5000})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Bytes the compressed history keeps per stored generation, against the 20000 of a packed
// field: of the frames themselves and of the blocks held for them. A run of the run model
// under the classic rule; argument 0: a 50 % soup in its first 100 generations (the worst
// case), 1: one glider in an empty field for 1000 generations, 2: a 10 % soup from generation
// 1000 to 20000, 3: the same run from generation 0, its busy start included.
void BM_StoredBytesPerGeneration(benchmark::State& state) {
    const struct {
        double share;  // of live cells; 0: the glider
        int from, to;
    } runs[] = {{0.5, 0, 100}, {0, 0, 1000}, {0.1, 1000, 20000}, {0.1, 0, 20000}};
    const auto& scenario = runs[state.range(0)];
    const int from = scenario.from, to = scenario.to;
    for (auto _ : state) {
        WorldGrid world;
        RunControl run(world);
        SharedSettings settings;
        settings.rule = defaultRule();
        settings.Automatisch = true;
        settings.MaxGeneration = to;
        std::mt19937 random(3);
        std::bernoulli_distribution alive(scenario.share);
        for (int x = 0; x < kFieldSize; ++x) {
            for (int y = 0; y < kFieldSize; ++y) {
                const bool glider =
                    (x == 11 && y == 10) || (x == 12 && y == 11) || (y == 12 && x >= 10 && x <= 12);
                world.at(x, y) = (scenario.share == 0 ? glider : alive(random)) ? kAlive : kDead;
            }
        }
        run.StartClick(settings);
        SnapshotStore::Usage before;
        while (run.Running()) {
            if (run.Generation() + 1 == from) before = run.history().snapshotUsage();
            run.LifeBewegungTimer(settings);
        }
        const SnapshotStore::Usage after = run.history().snapshotUsage();
        const double generations = to - from + (from == 0 ? 1 : 0);
        state.counters["generations"] = run.Generation() + 1 - from;
        state.counters["frame_ratio"] =
            static_cast<double>(after.frames - before.frames) / generations / kPackedBytes;
        state.counters["block_ratio"] =
            static_cast<double>(after.blocks - before.blocks) / generations / kPackedBytes;
    }
}
BENCHMARK(BM_StoredBytesPerGeneration)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace life

BENCHMARK_MAIN();
