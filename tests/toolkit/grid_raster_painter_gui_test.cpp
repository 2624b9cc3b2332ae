// The raster painter on a bare widget: a frame paints only its cells once the raster shows the
// grid and everything afresh when it does not, a paint straight into Qt's image (offset or not)
// looks like one through the raster, and a large view's rows, shared out among the painting
// threads, are each painted once with the lines and the grid colour in their places, and a whole
// view presented in parts is one paint of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "tests/support/waiting.h"
#include "toolkit/grid_raster_painter.h"

using namespace toolkit;

namespace {

constexpr QRgb kAlive = qRgb(255, 255, 0);
constexpr QRgb kBackground = qRgb(0, 0, 255);
constexpr QRgb kLines = qRgb(0xC0, 0xC0, 0xC0);

// A widget that shows cols x rows cells of cellSize pixels, each followed by a 1-pixel line,
// painted through the raster painter from a field of alive flags.
struct Surface : QWidget {
    GridRasterPainter painter{*this};
    int cols;
    int rows;
    int cellSize;
    std::vector<char> alive;
    std::mutex mutex;                            // rows are painted on several threads at once
    std::map<std::pair<int, int>, int> painted;  // times each cell was painted
    std::vector<bool> starts;                    // the paint-starting callback's wholeView

    Surface(int colCount, int rowCount, int size, QSize view)
        : cols(colCount),
          rows(rowCount),
          cellSize(size),
          alive(static_cast<size_t>(colCount * rowCount)) {
        resize(view);
        setAttribute(Qt::WA_OpaquePaintEvent);
        painter.onDrawRow([this](CellRaster& raster, const RasterRow& cells) {
            for (size_t i = 0; i < cells.count; ++i) {
                {
                    const std::lock_guard lock(mutex);
                    ++painted[{cells.cols[i], cells.row}];
                }
                if (isAlive(cells.cols[i], cells.row))
                    raster.fillRect(cells.rect(i), kAlive);
                else
                    raster.clearCell(cells.rect(i));
            }
        });
        painter.onPaintStarting([this](bool wholeView) { starts.push_back(wholeView); });
    }
    bool isAlive(int col, int row) const { return alive[static_cast<size_t>(row * cols + col)]; }
    void setAlive(int col, int row) { alive[static_cast<size_t>(row * cols + col)] = 1; }
    GridLook look() const {
        const GridAxis colAxis{.count = cols, .fixed = 0, .size = cellSize, .view = width()};
        const GridAxis rowAxis{.count = rows, .fixed = 0, .size = cellSize, .view = height()};
        return {GridGeometry(colAxis, rowAxis), kBackground, kLines};
    }
    QPoint centreOf(int col, int row) const {
        return {col * (cellSize + 1) + cellSize / 2, row * (cellSize + 1) + cellSize / 2};
    }
    void forget() {
        painted.clear();
        starts.clear();
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter on(this);
        painter.paint(on, look(), event->region());
    }
};

// The whole view painted into image, the view's origin at offset.
void paintInto(Surface& surface, QImage& image, QPoint offset = {}) {
    QPainter on(&image);
    on.translate(offset);
    surface.painter.paint(on, surface.look(), surface.look().viewRect());
}

}  // namespace

TEST(GridRasterPainter, AFramePaintsOnlyItsCellsWhileTheRasterShowsTheGrid) {
    Surface surface(20, 10, 8, {200, 100});
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface, kPatientWaitMs));
    surface.painter.repaintAll(surface.look());
    surface.setAlive(1, 1);
    surface.forget();
    surface.painter.repaintCells(surface.look(), {{1, 1}});  // the raster is painted whole first
    EXPECT_EQ(surface.starts, std::vector<bool>{true});
    EXPECT_EQ(surface.painted.size(), 20u * 10u);

    surface.setAlive(3, 2);
    surface.setAlive(5, 2);
    surface.forget();
    surface.painter.repaintCells(surface.look(), {{3, 2}, {5, 2}, {40, 2}});  // 40: not shown
    EXPECT_EQ(surface.starts, std::vector<bool>{false});
    EXPECT_EQ(surface.painted, (std::map<std::pair<int, int>, int>{{{3, 2}, 1}, {{5, 2}, 1}}));
    surface.forget();
    surface.painter.repaintBlock(surface.look(), {2, 4}, {1, 2});
    EXPECT_EQ(surface.painted.size(), 3u * 2u);

    const QImage shown = surface.grab().toImage();
    for (auto [col, row] : {std::pair{1, 1}, {3, 2}, {5, 2}})
        EXPECT_EQ(shown.pixel(surface.centreOf(col, row)), kAlive) << col << "," << row;
    EXPECT_EQ(shown.pixel(surface.centreOf(4, 2)), kBackground);
    EXPECT_EQ(surface.painted.size(), 3u * 2u) << "a raster that shows the grid is copied";

    // A stale view, and a look that changed, have the whole view repainted instead.
    surface.painter.markStale();
    surface.forget();
    surface.painter.repaintCells(surface.look(), {{3, 2}});
    EXPECT_EQ(surface.painted.size(), 20u * 10u);
    surface.resize(120, 100);
    surface.forget();
    surface.painter.repaintCells(surface.look(), {{3, 2}});
    EXPECT_EQ(surface.painted.size(), 14u * 10u);
}

TEST(GridRasterPainter, StraightIntoAPlainImageLooksLikeThroughTheRaster) {
    Surface surface(20, 10, 8, {200, 100});
    surface.setAlive(0, 0);
    surface.setAlive(7, 3);
    // Not premultiplied, so not a plain image: painted through the raster, then copied.
    QImage other(200, 100, QImage::Format_ARGB32);
    paintInto(surface, other);
    const QImage throughRaster = other.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(throughRaster.pixel(surface.centreOf(7, 3)), kAlive);

    QImage direct(230, 120, QImage::Format_RGB32);
    direct.fill(Qt::black);
    surface.painter.markStale();
    paintInto(surface, direct, {30, 20});
    EXPECT_EQ(direct.copy(30, 20, 200, 100), throughRaster);
    EXPECT_EQ(direct.pixel(29, 19), qRgb(0, 0, 0)) << "nothing outside the view";
}

TEST(GridRasterPainter, ALargeViewPaintsEveryRowOnceWithLinesAndGridColour) {
    Surface surface(300, 200, 3, {1000, 900});  // cells end at 1200 x 800: room below them
    for (int i = 0; i < 200; ++i) surface.setAlive(i, i);
    QImage image(1000, 900, QImage::Format_RGB32);
    paintInto(surface, image);
    EXPECT_EQ(surface.painted.size(), 250u * 200u);  // the columns reaching into the view
    int twice = 0;
    for (const auto& [cell, times] : surface.painted) twice += times != 1;
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(image.pixel(surface.centreOf(150, 150)), kAlive);
    EXPECT_EQ(image.pixel(surface.centreOf(150, 149)), kBackground);
    EXPECT_EQ(image.pixel(3, 1), kLines);    // after the first column
    EXPECT_EQ(image.pixel(1, 799), kLines);  // after the last row
    int notBackground = 0;
    for (int y = 800; y < 900; ++y)
        for (int x = 0; x < 1000; ++x) notBackground += image.pixel(x, y) != kBackground;
    EXPECT_EQ(notBackground, 0);
}

// Presented in parts, a whole view is painted once from one start, and then shows the grid as it
// stands: on the screen it looks as when presented in one, and frames paint only their cells.
TEST(GridRasterPainter, AWholeViewPresentedInPartsIsOnePaintOfTheView) {
    Surface surface(300, 200, 3, {1000, 700});
    for (int i = 0; i < 200; ++i) surface.setAlive(i, i);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface, kPatientWaitMs));
    auto onScreen = [&] {
        QApplication::processEvents();
        return surface.screen()->grabWindow(surface.winId()).toImage();
    };
    surface.painter.setWholeViewParts(1);
    surface.painter.repaintAll(surface.look());
    const QImage inOne = onScreen();

    for (int parts : {2, 3}) {
        surface.painter.setWholeViewParts(parts);
        surface.forget();
        surface.painter.repaintAll(surface.look());
        EXPECT_EQ(surface.starts, std::vector<bool>{true}) << parts;
        EXPECT_EQ(surface.painted.size(), 250u * 175u) << parts;
        int twice = 0;
        for (const auto& [cell, times] : surface.painted) twice += times != 1;
        EXPECT_EQ(twice, 0) << parts;
        EXPECT_FALSE(surface.painter.viewStale()) << parts;
        EXPECT_EQ(onScreen(), inOne) << parts;

        surface.setAlive(5, 2);  // the first frame paints the raster whole, the next its cell
        surface.painter.repaintCells(surface.look(), {{5, 2}});
        surface.alive[static_cast<size_t>(2 * surface.cols + 5)] = 0;
        surface.forget();
        surface.painter.repaintCells(surface.look(), {{5, 2}});
        EXPECT_EQ(surface.painted, (std::map<std::pair<int, int>, int>{{{5, 2}, 1}})) << parts;
        EXPECT_EQ(onScreen(), inOne) << parts;
    }
}
