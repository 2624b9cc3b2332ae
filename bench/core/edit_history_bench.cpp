// The memory the undo steps take: a full list of EditHistory::kKeptSteps steps of one kind of
// hand edit, as the window begins and settles them, against the same fields kept whole in a
// plain list (the form the steps had before: a packed field of 20000 bytes each), both measured
// as the heap blocks they hold (each block's usable size, counted by this program's own
// operator new and delete), side by side in one run. Every figure is given per
// step against 20000 bytes: over the whole list (its one whole field included), for the newer
// half of it alone (what one more step costs), and with half of the steps undone (the fields
// they left then wait for redo in a list of their own).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <new>

#include "bench/support/edit_scenarios.h"
#include "core/edit_history.h"
#include "core/snapshot.h"

namespace {

// glibc's own count (mallinfo2) holds freed small blocks kept for reuse as still in use.
std::atomic<std::size_t> heapBytes{0};

void* counted(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    heapBytes += malloc_usable_size(block);
    return block;
}

void uncounted(void* block) noexcept {
    if (block == nullptr) return;
    heapBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* block) noexcept {
    uncounted(block);
}
void operator delete[](void* block) noexcept {
    uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    uncounted(block);
}

namespace life {
namespace {

std::size_t heapInUse() {
    return heapBytes.load();
}

double perStepOf20000(std::size_t bytes, std::size_t steps) {
    return static_cast<double>(bytes) / static_cast<double>(steps) / kPackedBytes;
}

// The same edits, the fields before them kept whole.
std::size_t plainBytesPerStep(const bench_support::EditScenario& scenario, std::size_t steps) {
    bench_support::EditRandom random(1);
    WorldGrid world = scenario.startField(random);
    std::deque<PackedWorld> plain;
    const std::size_t start = heapInUse();
    for (std::size_t step = 0; step < steps; ++step) {
        plain.emplace_back();
        PackWorld(world, plain.back());
        scenario.edit(world, random);
    }
    return (heapInUse() - start) / steps;
}

void BM_UndoStepBytes(benchmark::State& state) {
    const bench_support::EditScenario& scenario = bench_support::kEditScenarios[state.range(0)];
    state.SetLabel(scenario.name);
    constexpr std::size_t kSteps = EditHistory::kKeptSteps, kHalf = kSteps / 2;
    {  // what an edit makes once (the soup of a paste) is not the steps'
        bench_support::EditRandom random(2);
        WorldGrid scratch;
        scenario.edit(scratch, random);
    }
    for (auto _ : state) {
        bench_support::EditRandom random(1);
        WorldGrid world = scenario.startField(random);
        EditHistory edits;
        const std::size_t start = heapInUse();
        std::size_t atHalf = start;
        for (std::size_t step = 0; step < kSteps; ++step) {
            if (step == kHalf) atHalf = heapInUse();
            edits.beginEdit(world);
            scenario.edit(world, random);
            edits.settle(world);
        }
        const std::size_t full = heapInUse();
        if (edits.undoSteps() != kSteps) return state.SkipWithError("an edit changed nothing");
        for (std::size_t step = 0; step < kHalf; ++step) edits.undo(world);
        const std::size_t halfUndone = heapInUse();
        const std::size_t plain = plainBytesPerStep(scenario, kSteps);
        state.counters["per_20000"] = perStepOf20000(full - start, kSteps);
        state.counters["one_more_per_20000"] = perStepOf20000(full - atHalf, kSteps - kHalf);
        state.counters["half_undone_per_20000"] = perStepOf20000(halfUndone - start, kSteps);
        state.counters["plain_per_20000"] = perStepOf20000(plain, 1);
        state.counters["against_plain"] =
            static_cast<double>(full - start) / static_cast<double>(plain * kSteps);
    }
}
BENCHMARK(BM_UndoStepBytes)
    ->DenseRange(0, std::size(bench_support::kEditScenarios) - 1)
    ->Iterations(1);

}  // namespace
}  // namespace life

BENCHMARK_MAIN();
