// The cost of opening the largest exchange pattern that fits the field: a 400 x 400 random soup
// (half the cells alive) as RLE, about 120 kB. Compare OpenRleSoup (detection, reading and
// setting the cells centred into a cleared field, as Open does) with ReadOwnLSoup, the own .l
// reader on the same field, measured in the same run. Both read over memory they have used
// before; the comparison with a full repaint, with fresh memory as the program's first open
// finds it, is made through the main window by bench/mainwindow/open_pattern_bench.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/soup.h"
#include "core/field_editing.h"
#include "patterns/l_format.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_placement.h"
#include "patterns/rle_format.h"

namespace {

using bench_support::RandomSoup;

void OpenRleSoup(benchmark::State& state) {
    const std::string file =
        toolkit::joinTextLines(life::rleLines(RandomSoup(), bench_support::SoupHeading()));
    life::WorldGrid world;
    for (auto _ : state) {
        const life::Pattern pattern = life::readExchangePattern(file, "soup.rle");
        life::ClearWorld(world);
        life::setPatternAlive(world, pattern, life::centredOrigin(pattern.width, pattern.height));
        benchmark::DoNotOptimize(world);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(OpenRleSoup)->Unit(benchmark::kMillisecond);

void ReadOwnLSoup(benchmark::State& state) {
    const toolkit::TextLines lines = life::lFileLines(RandomSoup());
    life::WorldGrid world;
    for (auto _ : state)
        benchmark::DoNotOptimize(life::readLLines(lines, world, [](life::LMessage) {}));
}
BENCHMARK(ReadOwnLSoup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
