// What painting costs a run, each figure as a ratio to a reference measured in the same run:
// - a painted run at a delay of 1 ms against the same 1 ms timer driving the run model with
//   nothing painted, on a random field and on a single glider, at cell widths 1, 12 and 20;
// - a run at full speed against the cost of one tick of the run model alone, with the frames
//   painted per second;
// - one painted frame of a glider in an empty field against Qt's bare cost of presenting the
//   same frame (its regions presented with nothing drawn), the two in turn, and against a full
//   repaint of a random field;
// - a full repaint against Qt's bare cost of presenting the same view (its paint events
//   swallowed, so nothing is drawn): meaningful on a real display (Xvfb), where presenting
//   copies the pixels to the server; offscreen it only shows Qt's own share.
// The view is 1920 x 1080 offscreen, the whole screen on a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/support/paint_counter.h"
#include "big_view.h"
#include "core/run_control.h"

namespace {

using bench_view::BigView;
using bench_view::fullRepaintSeconds;
using bench_view::secondsPerFrame;

enum FieldKind { kRandomField = 0, kGlider = 1 };

// Cell widths 1, 12 and 20, each measured once: every figure is a ratio taken inside the run.
void atTheWidths(benchmark::internal::Benchmark* bench) {
    bench->Arg(1)->Arg(12)->Arg(20)->ArgName("width")->Iterations(1)->Unit(benchmark::kMillisecond);
}

void prepareRun(life::SharedSettings& settings, int limit) {
    settings.Verz = 1;
    settings.Automatisch = true;
    settings.MaxGeneration = limit;
}

// Generations per second of a run of the model alone, ticked by a 1 ms timer.
double bareTimerRate(const life::WorldGrid& start, int ticks) {
    life::WorldGrid world = start;
    life::RunControl run(world);
    life::SharedSettings settings;
    settings.rule = life::defaultRule();
    prepareRun(settings, life::kMaxGenerations);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { run.LifeBewegungTimer(settings); });
    QElapsedTimer clock;
    clock.start();
    run.StartClick(settings);
    timer.start();
    while (run.Generation() + 1 < ticks) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return (run.Generation() + 1) / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

// Seconds per tick of the model alone, ticking the run from start to its end.
double tickCost(const life::WorldGrid& start, int limit) {
    life::WorldGrid world = start;
    life::RunControl run(world);
    life::SharedSettings settings;
    settings.rule = life::defaultRule();
    prepareRun(settings, limit);
    run.StartClick(settings);
    QElapsedTimer clock;
    clock.start();
    while (run.Running()) run.LifeBewegungTimer(settings);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9 / (run.Generation() + 1);
}

void setField(BigView& view, FieldKind kind) {
    if (kind == kGlider) bench_view::placeGlider(view.window);
}

// A painted run at a delay of 1 ms against the bare 1 ms timer, both over the same ticks.
// The glider starts near the view's top left corner and stays in view for its ticks also at
// cell width 20.
void BM_PaintedRunAgainstBareTimer(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const auto kind = static_cast<FieldKind>(state.range(1));
    const int kTicks = kind == kGlider ? 160 : 1000;
    double painted = 0, bare = 0, framesPerSecond = 0;
    for (auto _ : state) {
        BigView view(width);
        setField(view, kind);
        prepareRun(view.settings, life::kMaxGenerations);
        bare = bareTimerRate(view.window.World(), kTicks);
        // A run's frames are counted on the view and the status line, which every frame changes
        // (the field may look the same after an even number of generations).
        PaintCounter counter({view.window.Ausgabe().viewport(), &view.window.LabelA()});
        QElapsedTimer clock;
        clock.start();
        view.window.StartClick();
        while (view.window.Run().Generation() + 1 < kTicks)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        painted = (view.window.Run().Generation() + 1) / seconds;
        framesPerSecond = counter.frames / seconds;
    }
    state.counters["generations_per_second"] = painted;
    state.counters["ratio_to_bare_timer"] = painted / bare;
    state.counters["frames_per_second"] = framesPerSecond;
}
BENCHMARK(BM_PaintedRunAgainstBareTimer)
    ->ArgsProduct({{1, 12, 20}, {kRandomField, kGlider}})
    ->ArgNames({"width", "glider"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Schnelllauf on a random field against the model's own cost per tick over the same run. The
// machines are shared: of three such pairs the median ratio is reported.
void BM_FullSpeedRunAgainstTickCost(benchmark::State& state) {
    constexpr int kLimit = 20000;
    constexpr int kPairs = 3;
    const int width = static_cast<int>(state.range(0));
    std::vector<double> ratios, rates, framesPerSecond;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            BigView view(width);
            prepareRun(view.settings, kLimit);
            const life::WorldGrid start = view.window.World();
            const double costBefore = tickCost(start, kLimit);
            PaintCounter counter({view.window.Ausgabe().viewport(), &view.window.LabelA()});
            QElapsedTimer clock;
            clock.start();
            view.window.SchnelllaufClick();
            while (view.window.Run().Running())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            const double rate = (view.window.Run().Generation() + 1) / seconds;
            // Before and after: the first run of a history in a process also pays for new pages.
            const double perTick = (costBefore + tickCost(start, kLimit)) / 2;
            ratios.push_back(rate * perTick);
            rates.push_back(rate);
            framesPerSecond.push_back(counter.frames / seconds);
        }
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["generations_per_second"] = median(rates);
    state.counters["ratio_to_one_per_tick_cost"] = median(ratios);
    state.counters["frames_per_second"] = median(framesPerSecond);
}
BENCHMARK(BM_FullSpeedRunAgainstTickCost)->Apply(atTheWidths);

// One frame of a glider (its step outside the time) against Qt's bare cost of presenting that
// frame, the two in turn, and against a full repaint of a random field. The bare cost is that
// of the same frame with nothing drawn: the regions the frame had the view's viewport and the
// status line paint, recorded frame by frame, presented again by Qt with the two widgets' paint
// events swallowed (the status line asked to update, the view to repaint at once, as a frame
// does), so it holds Qt's own work and the window system's copy of the same pixels.
void BM_GliderFrameAgainstFullRepaint(benchmark::State& state) {
    constexpr int kFrames = 200;
    const int width = static_cast<int>(state.range(0));
    double glider = 0, full = 0, bare = 0;
    for (auto _ : state) {
        BigView random(width);
        full = fullRepaintSeconds(random, kFrames / 4);
        BigView view(width, true);
        bench_view::placeGlider(view.window);
        QWidget* const viewport = view.window.Ausgabe().viewport();
        QLabel& status = view.window.LabelA();
        PaintCounter recorder({viewport, &status});
        std::deque<std::vector<QRegion>> framesPresented;
        bool gliderFrameBefore = false;
        // What the frame before painted, kept when it was a glider's frame.
        auto takeFrameBefore = [&] {
            std::vector<QRegion> painted = recorder.takePainted();
            if (gliderFrameBefore) framesPresented.push_back(std::move(painted));
            gliderFrameBefore = false;
        };
        std::tie(glider, bare) = bench_view::secondsPerFrameInTurn(
            kFrames,
            [&](QElapsedTimer& clock) {
                takeFrameBefore();
                recorder.swallow = false;
                view.window.Run().EinzelschrittClick(view.settings);
                clock.start();
                view.window.PresentNow();
                gliderFrameBefore = true;
            },
            [&](QElapsedTimer& clock) {
                takeFrameBefore();
                recorder.swallow = true;
                const std::vector<QRegion> painted = std::move(framesPresented.front());
                framesPresented.pop_front();
                clock.start();
                status.update(painted[1]);
                viewport->repaint(painted[0]);
            });
    }
    state.counters["glider_frame_us"] = glider * 1e6;
    state.counters["bare_glider_frame_us"] = bare * 1e6;
    state.counters["ratio_glider_to_bare"] = glider / bare;
    state.counters["full_repaint_us"] = full * 1e6;
    state.counters["ratio_glider_to_full"] = glider / full;
    state.counters["ratio_bare_glider_to_full"] = bare / full;
}
BENCHMARK(BM_GliderFrameAgainstFullRepaint)->Apply(atTheWidths);

// A full repaint of a random field against presenting the same view with nothing drawn, the
// two in turn.
void BM_FullRepaintAgainstBarePresent(benchmark::State& state) {
    constexpr int kFrames = 60;
    const int width = static_cast<int>(state.range(0));
    double full = 0, bare = 0;
    for (auto _ : state) {
        BigView view(width);
        PaintCounter swallower({view.window.Ausgabe().viewport()});
        std::tie(full, bare) = bench_view::secondsPerFrameInTurn(
            kFrames,
            [&](QElapsedTimer& clock) {
                swallower.swallow = false;
                clock.start();
                view.window.Ausgabe().markViewStale();
            },
            [&](QElapsedTimer& clock) {
                swallower.swallow = true;
                clock.start();
                view.window.Ausgabe().viewport()->update();
            });
    }
    state.counters["full_repaint_us"] = full * 1e6;
    state.counters["bare_present_us"] = bare * 1e6;
    state.counters["ratio_full_to_bare"] = full / bare;
}
BENCHMARK(BM_FullRepaintAgainstBarePresent)->Apply(atTheWidths);

}  // namespace
