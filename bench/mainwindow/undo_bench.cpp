// Undo and redo of the steps of one kind of hand edit (bench/support/edit_scenarios.h), and
// keeping such a step, against one full repaint of the main window's grid view
// (bench/mainwindow/big_view.h: 1920 x 1080 offscreen) at cell width 12 showing a Zufall
// field, measured in the same run. The repaint shares its rows out among the painting
// threads: it is given in the process's CPU time (all of its work) and in the GUI thread's
// alone (the part the user waits for at least); the undo steps run on the GUI thread alone.
// The steps are a full list of EditHistory::kKeptSteps, each timed as it is begun and settled
// (the edit itself left out); each sample then undoes half of them one after the other and
// redoes them again, as a user's row of undos does. What is timed is the undo itself (the
// field given back, as UndoWiring::Undo does); the present after it is the repaint's business.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QImage>

#include "bench/support/edit_scenarios.h"
#include "big_view.h"
#include "core/edit_history.h"

namespace {

constexpr int kSamples = 20;

double cpuMicroseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_UndoAgainstRepaint(benchmark::State& state) {
    const bench_support::EditScenario& scenario = bench_support::kEditScenarios[state.range(0)];
    state.SetLabel(scenario.name);
    const bench_view::BigView view(12);
    QWidget* viewport = view.window.Ausgabe().viewport();
    QImage target(viewport->size(), QImage::Format_RGB32);

    bench_support::EditRandom random(1);
    life::WorldGrid world = scenario.startField(random);
    life::EditHistory edits;
    double keeping = 0;
    for (std::size_t step = 0; step < life::EditHistory::kKeptSteps; ++step) {
        double start = cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
        edits.beginEdit(world);
        keeping += cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        scenario.edit(world, random);
        start = cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
        edits.settle(world);
        keeping += cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }
    keeping /= life::EditHistory::kKeptSteps;
    const std::size_t row = life::EditHistory::kKeptSteps / 2;
    for (auto _ : state) {
        const double undoStart = cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
        for (int sample = 0; sample < kSamples; ++sample) {
            for (std::size_t step = 0; step < row; ++step) edits.undo(world);
            for (std::size_t step = 0; step < row; ++step) edits.redo(world);
        }
        const double undo =
            (cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - undoStart) / (2.0 * kSamples * row);
        const double processStart = cpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
        for (int sample = 0; sample < kSamples * 10; ++sample) {
            viewport->render(&target);
            benchmark::DoNotOptimize(target.constBits());
        }
        const double repaintThread =
            (cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / (kSamples * 10);
        const double repaint =
            (cpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / (kSamples * 10);
        state.counters["undo_or_redo_us"] = undo;
        state.counters["repaint_us"] = repaint;
        state.counters["repaint_gui_thread_us"] = repaintThread;
        state.counters["undo_per_repaint"] = undo / repaint;
        state.counters["undo_per_gui_thread_repaint"] = undo / repaintThread;
        state.counters["keep_us"] = keeping;
        state.counters["keep_per_gui_thread_repaint"] = keeping / repaintThread;
    }
    state.counters["view_width"] = viewport->width();
    state.counters["view_height"] = viewport->height();
    if (edits.redoSteps() != 0) state.SkipWithError("a redo was lost");
}
BENCHMARK(BM_UndoAgainstRepaint)
    ->DenseRange(0, std::size(bench_support::kEditScenarios) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
