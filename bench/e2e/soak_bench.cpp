// The soak run: a timed run with "automatisch" on at the largest limit (99999 generations) and
// a delay of 1 ms in the real main window, offscreen, on a random fill under a chaotic rule.
// The ticks are driven by the window's own timer through the event loop; after each tick the
// grid view is painted at once (a synchronous repaint of the real viewport), so the measured
// cost of a tick is the tick handler plus its painting. Reported: the median cost of the first
// and the last thousand ticks and their ratio, in wall time, in the thread's CPU time and for
// the handler alone; and the growth of resident memory against 20000 bytes for every history
// entry written, over the whole run from generation 0 (growth_ratio, where the busy first
// generations weigh most) and past its first thousand generations. Memory freed by one
// run is reused by the next in the same process, so the growth of each run is best measured in a
// process of its own (--benchmark_filter).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/rules.h"
#include "core/shared_settings.h"
#include "mainwindow/life_window.h"

namespace {

constexpr int kSample = 1000;
constexpr double kBytesPerEntry = 20000;

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double microsecondsSince(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e3;
}

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Times every tick of the window's timer, from the timer event to the end of the repaint that
// follows the tick handler: in wall time, in the thread's CPU time (which other processes on a
// shared machine do not inflate) and for the handler alone. Counts the paints of the grid view.
class TickClock : public QObject {
public:
    explicit TickClock(life::TLife& window) : m_window(window) {
        window.LifeBewegung().installEventFilter(this);
        window.Ausgabe().viewport()->installEventFilter(this);
        // Connected after the window's own handler, so it runs once the tick is done.
        connect(&window.LifeBewegung(), &QTimer::timeout, this, [this] { tickDone(); });
        m_clock.start();
    }

    // Microseconds per tick.
    std::vector<double> wall, cpu, handler;
    long long paints = 0;
    long long residentAtSample = 0;  // resident bytes once the first kSample ticks are done

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched == &m_window.LifeBewegung()) {
            m_wallStart = microsecondsSince(m_clock);
            m_cpuStart = threadCpuMicroseconds();
        }
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    void tickDone() {
        handler.push_back(microsecondsSince(m_clock) - m_wallStart);
        m_window.Ausgabe().viewport()->repaint();
        wall.push_back(microsecondsSince(m_clock) - m_wallStart);
        cpu.push_back(threadCpuMicroseconds() - m_cpuStart);
        if (wall.size() == kSample) residentAtSample = residentBytes();
    }

    life::TLife& m_window;
    QElapsedTimer m_clock;
    double m_wallStart = 0, m_cpuStart = 0;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The medians of the first and the last thousand ticks and their ratio; for the main series
// also the means.
void reportSeries(benchmark::State& state, const std::string& name,
                  const std::vector<double>& costs, bool withMeans) {
    const std::vector<double> first(costs.begin(), costs.begin() + kSample);
    const std::vector<double> last(costs.end() - kSample, costs.end());
    state.counters[name + "first_median_us"] = median(first);
    state.counters[name + "last_median_us"] = median(last);
    state.counters[name + "median_ratio"] = median(last) / median(first);
    if (!withMeans) return;
    state.counters[name + "mean_ratio"] = mean(last) / mean(first);
}

void runUntilStopped(life::TLife& window) {
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window.Run().Running()) loop.quit();
    });
    watch.start(100);
    loop.exec();
}

void BM_SoakRun(benchmark::State& state, const char* rule) {
    for (auto _ : state) {
        life::SharedSettings settings;
        life::ParseRule(settings.rule, rule);
        settings.Verz = 1;
        settings.MaxGeneration = 99999;
        settings.Automatisch = true;
        life::TLife window;
        window.UseSettings(&settings);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
        window.MenuItem("Zufall")->trigger();
        QApplication::processEvents();
        TickClock clock(window);
        const long long residentBefore = residentBytes();

        window.MenuItem("Start")->trigger();
        runUntilStopped(window);

        const long long growth = residentBytes() - residentBefore;
        const int entries = window.Run().Generation() + 1;
        if (clock.wall.size() < 2 * kSample) {
            state.SkipWithError("the run stopped early");
            break;
        }
        state.counters["ticks"] = static_cast<double>(clock.wall.size());
        state.counters["entries"] = entries;
        state.counters["paints_per_tick"] =
            static_cast<double>(clock.paints) / static_cast<double>(clock.wall.size());
        reportSeries(state, "", clock.wall, true);
        reportSeries(state, "cpu_", clock.cpu, false);
        reportSeries(state, "handler_", clock.handler, false);
        state.counters["rss_growth_MB"] = static_cast<double>(growth) / 1e6;
        state.counters["budget_MB"] = static_cast<double>(entries * kBytesPerEntry) / 1e6;
        state.counters["growth_per_entry_B"] = static_cast<double>(growth) / entries;
        state.counters["growth_ratio"] = static_cast<double>(growth) / entries / kBytesPerEntry;
        // Past the first thousand generations, against the 20000 bytes of a packed field.
        state.counters["growth_ratio_after_1000"] =
            static_cast<double>(residentBytes() - clock.residentAtSample) / (entries - kSample) /
            kBytesPerEntry;
        std::string status = window.Run().StatusText();
        std::replace(status.begin(), status.end(), '\r', ' ');
        state.SetLabel(status);
    }
}
BENCHMARK_CAPTURE(BM_SoakRun, life_3_23, "3 / 23")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SoakRun, seeds_2, "2 / ")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
