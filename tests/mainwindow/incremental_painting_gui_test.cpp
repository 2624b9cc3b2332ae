// The view paints only what changed since its last frame; what reaches the screen must be, pixel
// for pixel, what a full repaint of the same state shows. The screen here is the offscreen
// platform's copy of the window, so a rectangle left out of a presentation shows as a fault.
#include <QScreen>
#include <QWindow>
#include <random>

#include "tests/mainwindow/life_fixture.h"

namespace {

class IncrementalPaintingTest : public LifeWindowTest {
protected:
    // What the window shows of the grid's viewport once every pending paint is done.
    QImage onScreen() {
        QApplication::processEvents();
        const QPoint at = view()->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), view()->width(), view()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // A whole view presented in one, whatever the grid presents it in otherwise.
    QImage afterFullRepaint() {
        toolkit::GridRasterPainter& painter = window.Ausgabe().rasterPainter();
        const int parts = painter.wholeViewParts();
        painter.setWholeViewParts(1);
        window.Ausgabe().markViewStale();
        QImage full = onScreen();
        painter.setWholeViewParts(parts);
        return full;
    }
    void expectLikeFullRepaint(const std::string& after) {
        const QImage shown = onScreen();
        const QImage full = afterFullRepaint();
        ASSERT_EQ(shown.size(), full.size());
        if (shown == full) return;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y)) {
                    const toolkit::CellCoord cell = window.Ausgabe().mouseToCell({x, y});
                    FAIL() << "after " << after << ": pixel " << x << "," << y << " (cell "
                           << cell.col << "," << cell.row << ") differs from a full repaint";
                }
    }

    void fillAtRandom(unsigned seed) {
        std::mt19937 random(seed);
        std::bernoulli_distribution alive(0.3);
        for (int col = 0; col < 400; ++col)
            for (int row = 0; row < 400; ++row) window.World().at(col, row) = alive(random);
        window.PresentNow();
    }
    void everyFrameAgainstAFullRepaint();
    void click(int col, int row) {
        press(centreOf(col, row), Qt::LeftButton);
        release(centreOf(col, row), Qt::LeftButton);
    }
    void rightDrag(int col1, int row1, int col2, int row2, bool release) {
        press(centreOf(col1, row1), Qt::RightButton);
        moveTo(centreOf(col2, row2), Qt::RightButton);
        if (release) this->release(centreOf(col2, row2), Qt::RightButton);
    }
};

}  // namespace

// Single steps, Back and Forward, clicks, right drags (with their preview), scrolling, colours,
// cell widths, grid lines, the anti side and the parallel world, each followed by further
// generations painted incrementally, in a few hundred generations; the same with every whole
// view presented in two parts, as on X11.
TEST_F(IncrementalPaintingTest, EveryFrameLooksLikeAFullRepaint) {
    everyFrameAgainstAFullRepaint();
}

TEST_F(IncrementalPaintingTest, EveryFrameLooksLikeAFullRepaintWithViewsPresentedInParts) {
    window.Ausgabe().rasterPainter().setWholeViewParts(2);
    everyFrameAgainstAFullRepaint();
}

void IncrementalPaintingTest::everyFrameAgainstAFullRepaint() {
    settings.Einzeln = true;
    useCellWidth(6);
    fillAtRandom(7);
    std::mt19937 random(11);
    auto any = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    for (int step = 0; step < 300; ++step) {
        window.EinzelschrittClick();
        std::string what = "generation " + std::to_string(step);
        switch (step % 30) {
            case 3:
                click(window.Ausgabe().leftCol() + any(20), window.Ausgabe().topRow() + any(20));
                what += " and a click";
                break;
            case 6: {
                const int left = window.Ausgabe().leftCol(), top = window.Ausgabe().topRow();
                rightDrag(left + 2, top + 3, left + 2 + any(15), top + 3 + any(15), step % 60 < 30);
                what += " and a right drag";
                break;
            }
            case 8:
                release(centreOf(window.Ausgabe().leftCol(), window.Ausgabe().topRow()),
                        Qt::RightButton);
                window.Ausgabe().setLeftCol(any(300));
                window.Ausgabe().setTopRow(any(300));
                what += " and a scroll";
                break;
            case 11:
                window.ParameterHost().SetBackgroundColor(step % 60 < 30 ? 0x00FF00 : 0xFF0000);
                window.ParameterHost().SetCellColor(step % 60 < 30 ? 0x0000FF : 0x00FFFF);
                what += " and new colours";
                break;
            case 15:
                useCellWidth(1 + any(20));
                what += " and a new cell width";
                break;
            case 18:
                window.GitterAnAusClick();
                what += " and the grid lines toggled";
                break;
            case 21:
                window.BackClick();
                window.BackClick();
                window.VorwaertsClick();
                what += " and Back, Back, Forward";
                break;
            case 24:
                settings.Regelart = 1 - settings.Regelart;
                settings.PW = step % 60 < 30;
                window.PresentNow();
                what += " and another rule type and parallel world";
                break;
            default:
                break;
        }
        if (step % 3 == 2) expectLikeFullRepaint(what);
        if (HasFatalFailure()) return;
    }
}

// A glider in an empty field repaints a few cells, not the view: only the rectangles around the
// glider are presented, and what is outside them stays as it was.
TEST_F(IncrementalPaintingTest, AGliderPresentsOnlyTheCellsAroundIt) {
    settings.Einzeln = true;
    window.ParameterHost().ApplyParameterOk();
    for (auto [col, row] : {std::pair{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}})
        window.World().setCell(col, row, 1);
    window.PresentNow();
    onScreen();
    QRegion presented;
    class Recorder : public QObject {
    public:
        QRegion* region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                *region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    recorder.region = &presented;
    view()->installEventFilter(&recorder);
    window.EinzelschrittClick();
    onScreen();
    view()->removeEventFilter(&recorder);
    const QRect around =
        window.Ausgabe().cellRect(10, 10).united(window.Ausgabe().cellRect(13, 13));
    EXPECT_FALSE(presented.isEmpty());
    EXPECT_TRUE(QRegion(around).contains(presented.boundingRect())) << presented.boundingRect().x();
    expectLikeFullRepaint("a glider's step");
}

// Qt may ask for a part of the view at any time, between two frames of a run: that part shows
// the field as the rest of the view shows it, not changes no frame has presented yet. Here the
// changes are undone before the next frame, which then has nothing to repaint; had the part
// shown them, they would stay on the screen. Once with the grid's raster stale after a scroll,
// once with it kept up to date by a frame.
TEST_F(IncrementalPaintingTest, APartAskedForBetweenFramesShowsWhatTheViewShows) {
    settings.Einzeln = true;
    useCellWidth(6);
    fillAtRandom(5);
    for (const bool afterFrame : {false, true}) {
        window.Ausgabe().setLeftCol(afterFrame ? 20 : 10);
        onScreen();
        if (afterFrame) {
            window.World().setCell(30, 30, 1 - window.World().cell(30, 30));
            window.PresentNow();
            onScreen();
        }
        const int left = window.Ausgabe().leftCol(), top = window.Ausgabe().topRow();
        auto toggleBlock = [&] {
            for (int col = left + 2; col < left + 12; ++col)
                for (int row = top + 2; row < top + 12; ++row)
                    window.World().setCell(col, row, 1 - window.World().cell(col, row));
        };
        toggleBlock();
        view()->repaint(window.Ausgabe()
                            .cellRect(left + 4, top + 4)
                            .united(window.Ausgabe().cellRect(left + 8, top + 8)));
        toggleBlock();
        window.PresentNow();
        expectLikeFullRepaint(afterFrame ? "a part asked for after a frame"
                                         : "a part asked for after a scroll");
        if (HasFatalFailure()) return;
    }
}

// A part whose edges run through cells (an expose, say) paints just the pixels of those cells
// that lie inside it, each from the right place of the cell's picture.
TEST_F(IncrementalPaintingTest, APartWhoseEdgesCutThroughCellsShowsThemAsAWholeRepaintDoes) {
    settings.Einzeln = true;
    useCellWidth(12);
    fillAtRandom(3);
    window.Ausgabe().setLeftCol(15);  // leaves the raster stale: the part is painted afresh
    onScreen();
    const QRect cell =
        window.Ausgabe().cellRect(window.Ausgabe().leftCol() + 2, window.Ausgabe().topRow() + 2);
    view()->repaint(QRect(cell.left() + 5, cell.top() + 3, 7 * cell.width(), 5 * cell.height()));
    expectLikeFullRepaint("a part cutting through cells");
}
