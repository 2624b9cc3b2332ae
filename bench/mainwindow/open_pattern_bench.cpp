// Opening the largest pattern that fits the field through the main window, end
// to end, against one full repaint of the same window's view of a random field,
// both measured in the same run on the 1920 x 1080 view at cell width 12. The
// pattern is a 400 x 400 soup, half of its cells alive, written as RLE by the
// program's own writer (about 120 kB). Open (TLife::OpenPatternFile) detects
// the format, reads the whole file, checks its rule, clears the field, sets the
// cells and repaints the view. Every open starts from a random field shown at
// cell width 12 from the top left corner; the soup does not fit there, so Open
// zooms out to show it whole (cell width 1 on this view) and repaints the whole
// view. The same opens into the view as the last one left it (`reopen`: nothing
// scrolls or zooms, all the cells change) are measured as well. The file's rule
// B3/S23 is the window's, so no box may show: one that does fails the
// benchmark. To show how an open's time splits, its reading part (the file
// read, detected, parsed and placed, as Open does it) and a full repaint of the
// soup it shows are measured alone as well, and the reading against the peer
// program bgolly reading the same file: its CPU time for the file less that for
// an empty pattern under the same rule, in turn with the own reading's. Every
// open and every read finds its memory fresh, as the program's first open does:
// blocks of 128 kB and more are mapped anew for each (the allocator's threshold
// is fixed, so it does not grow to keep them), and what was freed goes back to
// the system before each one.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/paint_counter.h"
#include "bench/support/peer.h"
#include "bench/support/soup.h"
#include "big_view.h"
#include "core/field_editing.h"
#include "mainwindow/view_zoom.h"
#include "patterns/pattern_file.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_placement.h"
#include "patterns/pattern_view.h"
#include "patterns/rle_format.h"
#include "toolkit/text_lines.h"

namespace {

using bench_view::BigView;

constexpr int kCellWidth = 12;

// Closes every modal box that shows while it lives, and remembers that one did.
class ModalBoxWatch {
public:
    ModalBoxWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                box->close();
            }
        });
        m_timer.start(10);
    }
    bool shown = false;

private:
    QTimer m_timer;
};

int liveCells(const life::WorldGrid& world) {
    int live = 0;
    for (int col = 0; col < life::kFieldSize; ++col)
        for (int row = 0; row < life::kFieldSize; ++row) live += world.at(col, row) == life::kAlive;
    return live;
}

// Not timed: a random field shown from the field's top left corner at the cell
// width, painted, so that the next open changes the cells and, where the soup
// does not fit at that width, the cell width and the scroll position as well.
void showRandomField(BigView& view, int cellWidth) {
    view.window.Zoom().ZoomBy(cellWidth - view.window.Ausgabe().defaultColWidth(), {0, 0});
    view.window.ZufallClick();
    view.window.PatternHost().SetLeftCol(0);
    view.window.PatternHost().SetTopRow(0);
    view.window.PresentNow();
    QApplication::processEvents();
    QGuiApplication::sync();
}

// Large blocks mapped anew for every allocation, and the freed memory given
// back.
void freshMemory() {
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    benchmark::DoNotOptimize(fixed);
    malloc_trim(0);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Open's reading part, as PatternFileCommands::OpenPatternFile does it: the
// file read, its format detected, its cells parsed and placed into the field.
struct ReadingTime {
    double wall = 0, cpu = 0;
};
ReadingTime readOnce(const std::string& path, const life::ViewMetrics& metrics,
                     life::WorldGrid& world) {
    freshMemory();
    QElapsedTimer clock;
    const double cpuStart = threadCpuSeconds();
    clock.start();
    const life::PatternFile file(path);
    life::Pattern pattern = life::readExchangeFormat(file.bytes(), file.format().format);
    const life::FieldCell origin = life::centredOrigin(pattern.width, pattern.height);
    life::ClearWorld(world);
    life::setPatternAlive(world, pattern, origin);
    benchmark::DoNotOptimize(life::viewCentredOn(origin, pattern.width, pattern.height, metrics));
    life::PatternBuilder::recycleBits(pattern);
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9, threadCpuSeconds() - cpuStart};
}

struct ReadingFigures {
    double wall = 0, cpu = 0;
    double bgolly = 0;  // bgolly's CPU seconds for the same file; 0 without bgolly
};

// The medians of the own reading and, in turn with it, of bgolly's.
ReadingFigures readingFigures(const std::string& path, const life::ViewMetrics& metrics,
                              int reads) {
    namespace fs = std::filesystem;
    const fs::path bgolly = bench_support::Bgolly(LIFE_SOURCE_DIR, LIFE_GOLLY_DIR);
    const fs::path empty = fs::path(path).parent_path() / "empty.rle";
    life::writeRleFile(empty.string(), life::WorldGrid{}, bench_support::SoupHeading());
    life::WorldGrid world;
    std::vector<double> wall, cpu, peer;
    for (int i = 0; i < reads; ++i) {
        const ReadingTime own = readOnce(path, metrics, world);
        wall.push_back(own.wall);
        cpu.push_back(own.cpu);
        if (bgolly.empty() || i % 2 != 0) continue;
        const double full = bench_support::BgollyCpuSeconds(bgolly, path, 0);
        const double none = bench_support::BgollyCpuSeconds(bgolly, empty, 0);
        if (full >= 0 && none >= 0) peer.push_back(full - none);
    }
    return {median(wall), median(cpu), peer.empty() ? 0 : median(peer)};
}

void BM_OpenSoupAgainstFullRepaint(benchmark::State& state) {
    constexpr int kFrames = 30;
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath("soup.rle")).toStdString();
    const life::WorldGrid soup = bench_support::RandomSoup();
    life::writeRleFile(path, soup, bench_support::SoupHeading());
    const int soupCells = liveCells(soup);

    double open = 0, reopen = 0, full = 0, soupRepaint = 0;
    int fittedWidth = 0;
    ReadingFigures reading;
    bool boxShown = false, loaded = true, painted = true;
    for (auto _ : state) {
        BigView view(kCellWidth);
        ModalBoxWatch boxes;
        PaintCounter counter({view.window.Ausgabe().viewport()});
        // Each open is checked once it has been presented, outside the times.
        int opens = 0;
        int paints = 0;
        auto checkLastOpen = [&] {
            if (opens == 0) return;
            loaded = loaded && liveCells(view.window.World()) == soupCells;
            painted = painted && counter.paints > 0;
            paints += counter.paints;
        };
        auto openAt = [&](int cellWidth) {
            return [&, cellWidth](QElapsedTimer& clock) {
                checkLastOpen();
                showRandomField(view, cellWidth);
                counter.paints = 0;
                freshMemory();
                clock.start();
                view.window.OpenPatternFile(path);
                ++opens;
            };
        };
        const double fullBefore = bench_view::fullRepaintSeconds(view, kFrames);
        open = bench_view::secondsPerFrame(kFrames, openAt(kCellWidth));
        fittedWidth = view.window.Ausgabe().defaultColWidth();
        reopen = bench_view::secondsPerFrame(kFrames, openAt(fittedWidth));
        checkLastOpen();
        soupRepaint = bench_view::fullRepaintSeconds(view, kFrames);
        reading = readingFigures(path, view.window.PatternHost().CurrentViewMetrics(), kFrames);
        showRandomField(view, kCellWidth);
        full = (fullBefore + bench_view::fullRepaintSeconds(view, kFrames)) / 2;
        view.window.Ausgabe().viewport()->removeEventFilter(&counter);
        boxShown = boxes.shown;
        state.counters["paints_per_open"] = static_cast<double>(paints) / opens;
    }
    if (boxShown)
        state.SkipWithError("a message box showed while the soup was opened");
    else if (!loaded)
        state.SkipWithError("the soup was not loaded whole");
    else if (!painted)
        state.SkipWithError("opening the soup painted nothing");
    state.counters["file_bytes"] = static_cast<double>(QFile(folder.filePath("soup.rle")).size());
    state.counters["open_us"] = open * 1e6;
    state.counters["full_repaint_us"] = full * 1e6;
    state.counters["reading_us"] = reading.wall * 1e6;
    state.counters["ratio_open_to_full"] = open / full;
    state.counters["fitted_cell_width"] = fittedWidth;
    state.counters["reopen_us"] = reopen * 1e6;
    state.counters["ratio_reopen_to_full"] = reopen / full;
    state.counters["soup_repaint_us"] = soupRepaint * 1e6;
    state.counters["ratio_reading_to_full"] = reading.wall / full;
    state.counters["ratio_reading_to_open"] = reading.wall / open;
    if (reading.bgolly > 0) {
        state.counters["reading_cpu_us"] = reading.cpu * 1e6;
        state.counters["bgolly_reading_cpu_us"] = reading.bgolly * 1e6;
        state.counters["ratio_reading_to_bgolly"] = reading.cpu / reading.bgolly;
    }
    state.counters["ratio_soup_repaint_to_open"] = soupRepaint / open;
}
BENCHMARK(BM_OpenSoupAgainstFullRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
