// Schnelllauf of the main window against the bare generation step: the generations a run at
// full speed computes per second, times the step's own time per generation on the same fields,
// measured in the same run. 1 would be a run that costs nothing but its steps.
//
// The window is the view benchmarks' 1920 x 1080 one offscreen, at cell widths 1, 12 and 20,
// with the analysis window open as a user has it (the identification of every stored entry, and
// the window following the field once per frame). The run goes on through repetitions. Two
// fields:
// - a whole run of a 30 % soup over the field, from generation 0 to the largest limit;
// - the first generations of a busy field: a 200 x 200 soup at 50 %, written as RLE by the
//   program's writer and opened through the window's Open path, run for its first 1000
//   generations, in which it costs a run the most (the soup spreads over the field; by
//   generation 5000 a generation costs half of what it does here).
// The step alone is timed on the same fields (the same start field stepped as often), before and
// after each run; of several such pairs the median ratio is reported, as the machines are
// shared.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/support/paint_counter.h"
#include "big_view.h"
#include "core/run_control.h"
#include "core/step.h"
#include "mainwindow/analysis_wiring.h"
#include "patterns/rle_format.h"

namespace {

using bench_view::BigView;

enum FieldKind { kWholeRunSoup = 0, kOpenedBusySoup = 1 };

constexpr int kWholeRunLimit = life::kMaxGenerations;
constexpr int kBusyLimit = 1000;
// The busy field's runs are short, so more of them are taken.
constexpr int kWholeRunPairs = 3;
constexpr int kBusyPairs = 7;
// The step alone is timed over at least this many generations, its fields stepped again from
// the start as often as needed.
constexpr int kLeastTimedSteps = 20000;

// A soup of `side` x `side` cells in the field's top left corner, each alive with the given
// chance, the same for every run.
life::WorldGrid soup(int side, double alive) {
    life::WorldGrid field;
    std::mt19937 random(35);
    std::bernoulli_distribution live(alive);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) field.at(x, y) = live(random) ? life::kAlive : life::kDead;
    return field;
}

// The step's own seconds per generation, stepping the start field as often as the run did.
double stepSeconds(const life::WorldGrid& start, const life::SharedSettings& settings,
                   int generations) {
    life::RuleSets sets;
    life::BuildRuleSets(settings.rule, sets);
    life::GenerationStep step;
    const int rounds = (kLeastTimedSteps + generations - 1) / generations;
    qint64 nanoseconds = 0;
    int population = 0;
    for (int round = 0; round < rounds; ++round) {
        life::WorldGrid world = start;
        life::WrapBorders(world);
        QElapsedTimer clock;
        clock.start();
        for (int g = 0; g < generations; ++g)
            population +=
                step.ComputeNextGenerationAndWrap(world, sets, settings.antiSide()).population;
        nanoseconds += clock.nsecsElapsed();
    }
    benchmark::DoNotOptimize(population);
    return static_cast<double>(nanoseconds) / 1e9 / (static_cast<double>(rounds) * generations);
}

struct RunFigures {
    double generationsPerSecond = 0;
    int frames = 0;
    int generations = 0;
};

// Schnelllauf from the field the window shows until the run stops.
RunFigures fullSpeedRun(BigView& view) {
    PaintCounter counter({view.window.Ausgabe().viewport(), &view.window.LabelA()});
    QElapsedTimer clock;
    clock.start();
    view.window.SchnelllaufClick();
    while (view.window.Run().Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    RunFigures figures;
    figures.generations = view.window.Run().Generation() + 1;
    figures.generationsPerSecond = figures.generations / seconds;
    figures.frames = counter.frames;
    return figures;
}

// Puts the field to run into the window: the whole-run soup set straight into the field, the
// busy soup opened from its RLE file.
void setUpField(BigView& view, FieldKind kind, const std::string& busyFile) {
    if (kind == kWholeRunSoup) {
        view.window.World() = soup(life::kFieldSize, 0.3);
        view.window.PresentNow();
    } else {
        view.window.OpenPatternFile(busyFile);
    }
    QApplication::processEvents();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_FullSpeedRunAgainstStep(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const auto kind = static_cast<FieldKind>(state.range(1));
    QTemporaryDir folder;
    const std::string busyFile = QFile::encodeName(folder.filePath("busy.rle")).toStdString();
    life::RleHeading heading;
    heading.name = "busy";
    heading.rule = "B3/S23";
    life::writeRleFile(busyFile, soup(200, 0.5), heading);

    std::vector<double> ratios, rates, steps, frames;
    bool whole = true;
    for (auto _ : state) {
        const int pairs = kind == kWholeRunSoup ? kWholeRunPairs : kBusyPairs;
        for (int pair = 0; pair < pairs; ++pair) {
            BigView view(width);
            view.settings.Automatisch = true;
            view.settings.MaxGeneration = kind == kWholeRunSoup ? kWholeRunLimit : kBusyLimit;
            view.window.Analysis().AnalyseClick();
            setUpField(view, kind, busyFile);
            const life::WorldGrid start = view.window.World();
            const int limit = view.settings.MaxGeneration + 1;
            const double stepBefore = stepSeconds(start, view.settings, limit);
            const RunFigures run = fullSpeedRun(view);
            const double step = (stepBefore + stepSeconds(start, view.settings, limit)) / 2;
            whole = whole && run.generations == limit;
            ratios.push_back(run.generationsPerSecond * step);
            rates.push_back(run.generationsPerSecond);
            steps.push_back(step);
            frames.push_back(run.frames);
        }
    }
    if (!whole) state.SkipWithError("a run stopped before its limit");
    state.counters["generations_per_second"] = median(rates);
    state.counters["step_us"] = median(steps) * 1e6;
    state.counters["generation_us"] = 1e6 / median(rates);
    state.counters["frames"] = median(frames);
    state.counters["ratio_to_step"] = median(ratios);
}
BENCHMARK(BM_FullSpeedRunAgainstStep)
    ->ArgsProduct({{1, 12, 20}, {kWholeRunSoup, kOpenedBusySoup}})
    ->ArgNames({"width", "busy"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
