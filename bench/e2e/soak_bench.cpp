// The soak run: a timed run with "automatisch" on at the largest limit (99999 generations) and
// a delay of 1 ms in the real main window, offscreen, on a random fill under a chaotic rule.
// The ticks are driven by the window's own timer through the event loop; after each tick the
// grid view is painted at once (a synchronous repaint of the real viewport), so the measured
// cost of a tick is the tick handler plus its painting. Reported: the median and mean cost of
// the first and the last thousand ticks and their ratio, and the growth of resident memory
// against 20000 bytes for every history entry written.
#include <benchmark/benchmark.h>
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

// Times every tick of the window's timer: from the timer event to the end of the repaint that
// follows the tick handler. Counts the paints of the grid view.
class TickClock : public QObject {
public:
    explicit TickClock(life::TLife& window) : m_window(window) {
        window.LifeBewegung().installEventFilter(this);
        window.Ausgabe().viewport()->installEventFilter(this);
        // Connected after the window's own handler, so it runs once the tick is done.
        connect(&window.LifeBewegung(), &QTimer::timeout, this, [this] { tickDone(); });
        m_clock.start();
    }

    std::vector<double> costs;     // microseconds, the tick handler and its painting
    std::vector<double> handlers;  // microseconds, the tick handler alone
    long long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched == &m_window.LifeBewegung())
            m_tickStart = m_clock.nsecsElapsed();
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    void tickDone() {
        handlers.push_back((m_clock.nsecsElapsed() - m_tickStart) / 1e3);
        m_window.Ausgabe().viewport()->repaint();
        costs.push_back((m_clock.nsecsElapsed() - m_tickStart) / 1e3);
    }

    life::TLife& m_window;
    QElapsedTimer m_clock;
    qint64 m_tickStart = 0;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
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
        const std::vector<double>& costs = clock.costs;
        if (costs.size() < 2 * kSample) {
            state.SkipWithError("the run stopped early");
            break;
        }
        const std::vector<double> first(costs.begin(), costs.begin() + kSample);
        const std::vector<double> last(costs.end() - kSample, costs.end());
        const std::vector<double> firstHandlers(clock.handlers.begin(),
                                                clock.handlers.begin() + kSample);
        const std::vector<double> lastHandlers(clock.handlers.end() - kSample,
                                               clock.handlers.end());
        state.counters["ticks"] = static_cast<double>(costs.size());
        state.counters["entries"] = entries;
        state.counters["paints_per_tick"] = static_cast<double>(clock.paints) / costs.size();
        state.counters["first_median_us"] = median(first);
        state.counters["last_median_us"] = median(last);
        state.counters["median_ratio"] = median(last) / median(first);
        state.counters["first_mean_us"] = mean(first);
        state.counters["last_mean_us"] = mean(last);
        state.counters["mean_ratio"] = mean(last) / mean(first);
        state.counters["first_handler_median_us"] = median(firstHandlers);
        state.counters["last_handler_median_us"] = median(lastHandlers);
        state.counters["rss_growth_MB"] = growth / 1e6;
        state.counters["budget_MB"] = entries * kBytesPerEntry / 1e6;
        state.counters["growth_per_entry_B"] = static_cast<double>(growth) / entries;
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
