#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <mutex>
#include <vector>

#include "toolkit/draw_grid.h"

using namespace toolkit;

namespace {

// The rules grid of the parameter dialog: 10 x 3 cells of 20 pixels, a heading row and column.
struct RulesGrid {
    DrawGrid grid;
    std::vector<CellCoord> asked;

    RulesGrid() {
        grid.setColCount(10);
        grid.setRowCount(3);
        grid.setFixedCols(1);
        grid.setFixedRows(1);
        grid.setDefaultColWidth(20);
        grid.setDefaultRowHeight(20);
        grid.setScrollBarsShown(false);
        grid.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        grid.setLineWidth(2);
        grid.setGeometry(16, 40, 213, 66);
        grid.onSelectCell([this](int col, int row) {
            asked.push_back({col, row});
            return true;
        });
        grid.show();
    }
    QPoint centreOf(int col, int row) const { return grid.cellRect(col, row).center(); }
    QWidget* view() { return grid.viewport(); }
};

// A 400 x 400 view like the main window's, painting through the raster.
struct FieldGrid {
    DrawGrid grid;
    int maxCol = -1;
    int maxRow = -1;
    int minCol = 1000;
    int minRow = 1000;

    FieldGrid() {
        grid.setColCount(400);
        grid.setRowCount(400);
        grid.setFixedCols(0);
        grid.setFixedRows(0);
        grid.setDefaultColWidth(12);
        grid.setDefaultRowHeight(12);
        grid.setGridColor(Qt::blue);
        grid.resize(800, 534);
        grid.onRasterDrawRow([this](CellRaster& raster, const RasterRow& cells) {
            for (size_t i = 0; i < cells.count; ++i)
                drawCell(raster, cells.cols[i], cells.row, cells.rect(i));
        });
        grid.show();
    }
    std::mutex bounds;  // rows are painted on several threads at once
    void drawCell(CellRaster& raster, int col, int row, const QRect& rect) {
        const std::lock_guard lock(bounds);
        maxCol = std::max(maxCol, col);
        maxRow = std::max(maxRow, row);
        minCol = std::min(minCol, col);
        minRow = std::min(minRow, row);
        raster.clearCell(rect);
        if ((col + row) % 2 == 0) raster.fillEllipse(rect, qRgb(255, 255, 0));
    }
    QImage picture() {
        maxCol = maxRow = -1;
        minCol = minRow = 1000;
        return grid.viewport()->grab().toImage();
    }
};

}  // namespace

TEST(DrawGrid, ClickSelectsNonFixedCellsAlsoTheCurrentOne) {
    RulesGrid rules;
    QTest::mouseClick(rules.view(), Qt::LeftButton, {}, rules.centreOf(3, 1));
    QTest::mouseClick(rules.view(), Qt::LeftButton, {}, rules.centreOf(3, 1));
    QTest::mouseClick(rules.view(), Qt::LeftButton, {}, rules.centreOf(0, 2));  // heading
    QTest::mouseClick(rules.view(), Qt::LeftButton, {}, rules.centreOf(5, 0));  // heading
    QTest::mouseClick(rules.view(), Qt::RightButton, {}, rules.centreOf(4, 2));
    EXPECT_EQ(rules.asked, (std::vector<CellCoord>{{3, 1}, {3, 1}}));
    EXPECT_EQ(rules.grid.currentCol(), 3);
    EXPECT_EQ(rules.grid.currentRow(), 1);
}

TEST(DrawGrid, LeftDragSelectsEachFurtherCellUnlessRangeSelecting) {
    for (bool rangeSelect : {false, true}) {
        RulesGrid rules;
        rules.grid.setRangeSelect(rangeSelect);
        QTest::mousePress(rules.view(), Qt::LeftButton, {}, rules.centreOf(2, 1));
        QTest::mouseMove(rules.view(), rules.centreOf(2, 1) + QPoint(3, 0));
        QTest::mouseMove(rules.view(), rules.centreOf(3, 1));
        QTest::mouseMove(rules.view(), rules.centreOf(3, 2));
        QTest::mouseRelease(rules.view(), Qt::LeftButton, {}, rules.centreOf(3, 2));
        const std::vector<CellCoord> expected =
            rangeSelect ? std::vector<CellCoord>{{2, 1}}
                        : std::vector<CellCoord>{{2, 1}, {3, 1}, {3, 2}};
        EXPECT_EQ(rules.asked, expected) << "range select " << rangeSelect;
    }
}

TEST(DrawGrid, CursorKeysSelectAndRemovedSelectionRestartsAtTheFirstFreeCell) {
    RulesGrid rules;
    rules.grid.setFocus();
    QTest::keyClick(&rules.grid, Qt::Key_Right);
    QTest::keyClick(&rules.grid, Qt::Key_Down);
    QTest::keyClick(&rules.grid, Qt::Key_Down);  // already on the last row: no question
    QTest::keyClick(&rules.grid, Qt::Key_Left);
    QTest::keyClick(&rules.grid, Qt::Key_Left);  // the heading column is never current
    rules.grid.removeSelection();
    EXPECT_EQ(rules.grid.currentCol(), -1);
    QTest::keyClick(&rules.grid, Qt::Key_Right);
    EXPECT_EQ(rules.asked, (std::vector<CellCoord>{{2, 1}, {2, 2}, {1, 2}, {1, 1}}));
}

TEST(DrawGrid, RefusedSelectionKeepsTheCurrentCell) {
    RulesGrid rules;
    rules.grid.onSelectCell([](int, int) { return false; });
    QTest::mouseClick(rules.view(), Qt::LeftButton, {}, rules.centreOf(4, 2));
    EXPECT_EQ(rules.grid.currentCol(), 1);
    EXPECT_EQ(rules.grid.currentRow(), 1);
}

TEST(DrawGrid, DefaultDrawingThenCallbackThenLines) {
    RulesGrid rules;
    rules.grid.removeSelection();
    rules.grid.onDrawCell([](QPainter& painter, int col, int row, const QRect& rect) {
        if (col == 2 && row == 1) painter.fillRect(rect, Qt::green);
    });
    const QImage image = rules.view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(rules.centreOf(2, 1)), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(rules.centreOf(3, 1)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(rules.centreOf(3, 0)), rules.grid.palette().button().color());
    const QRect cell = rules.grid.cellRect(3, 1);
    EXPECT_EQ(image.pixelColor(cell.right() + 1, cell.center().y()), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom() + 1), QColor(0xC0, 0xC0, 0xC0));
}

TEST(DrawGrid, PaintsOnlyCellsInsideTheGridWhateverThePosition) {
    FieldGrid field;
    for (int position : {-50, 0, 170, 339, 340, 399, 100000}) {
        field.grid.setLeftCol(position);
        field.grid.setTopRow(position);
        EXPECT_GE(field.grid.leftCol(), 0);
        field.grid.markViewStale();  // also where the position did not move
        field.picture();
        EXPECT_LE(field.maxCol, 399) << position;
        EXPECT_LE(field.maxRow, 399) << position;
        EXPECT_EQ(field.minCol, field.grid.leftCol()) << position;
        EXPECT_EQ(field.minRow, field.grid.topRow()) << position;
    }
    EXPECT_EQ(field.grid.leftCol(), field.grid.horizontalScrollBar()->maximum());
}

TEST(DrawGrid, ScrollBarThumbMovesTheViewAndReportsAtOnce) {
    FieldGrid field;
    std::vector<std::pair<int, int>> reported;
    field.grid.onTopLeftChanged(
        [&] { reported.emplace_back(field.grid.leftCol(), field.grid.topRow()); });
    field.grid.horizontalScrollBar()->setValue(7);
    field.grid.verticalScrollBar()->setValue(9);
    field.grid.setProperty("LeftCol", 7);  // unchanged: no report
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{7, 0}, {7, 9}}));
    EXPECT_EQ(field.grid.property("TopRow").toInt(), 9);
}

// Qt would show or hide them only once the events are processed; a view painted before that
// would be painted at the old size.
TEST(DrawGrid, ScrollBarsComeAndGoWithTheCellSizeAtOnce) {
    FieldGrid field;
    field.grid.resize(900, 900);  // 400 cells of width 1 and their lines fit, of width 12 not
    QApplication::processEvents();
    QScrollBar* bars[] = {field.grid.horizontalScrollBar(), field.grid.verticalScrollBar()};
    for (QScrollBar* bar : bars) ASSERT_TRUE(bar->isVisible());
    const QSize withBars = field.grid.viewport()->size();
    for (int width : {1, 12}) {
        field.grid.setDefaultColWidth(width);
        field.grid.setDefaultRowHeight(width);
        for (QScrollBar* bar : bars) EXPECT_EQ(bar->isVisible(), width == 12) << width;
        const QSize view = field.grid.viewport()->size();
        EXPECT_EQ(view, width == 12 ? withBars : field.grid.contentsRect().size()) << width;
        const GridGeometry geometry = field.grid.geometryNow();
        EXPECT_EQ(QSize(geometry.columns().view, geometry.rows().view), view) << width;
    }
}

TEST(DrawGrid, RasterEllipsesAndLinesWithAndWithoutGridLines) {
    FieldGrid field;
    QImage image = field.picture();
    const QRect cell = field.grid.cellRect(0, 0);
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(cell.topLeft()), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(cell.right() + 1, cell.top() + 3), QColor(0xC0, 0xC0, 0xC0));

    field.grid.setVertLines(false);
    field.grid.setHorzLines(false);
    image = field.picture();
    EXPECT_EQ(field.grid.cellRect(1, 0).left(), 12);
    EXPECT_EQ(image.pixelColor(12, 3), QColor(Qt::blue));  // no line between the cells
}

TEST(DrawGrid, MouseToCellIsMinusOneOutsideTheCells) {
    FieldGrid field;
    field.grid.setDefaultColWidth(1);
    field.grid.setDefaultRowHeight(1);
    field.grid.setGridLineWidth(0);
    EXPECT_EQ(field.grid.mouseToCell({399, 5}), (CellCoord{399, 5}));
    EXPECT_EQ(field.grid.mouseToCell({400, 5}), CellCoord{});
    EXPECT_EQ(field.grid.mouseToCell({5, 450}), CellCoord{});
}

TEST(DrawGrid, MouseCallbacksReportTheExactShiftState) {
    FieldGrid field;
    std::vector<bool> leftOnly;
    field.grid.onMouseMove([&](Qt::MouseButton, const ShiftState& shift, int, int) {
        leftOnly.push_back(shift.only(Qt::LeftButton));
    });
    QWidget* view = field.grid.viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(view, {30, 20});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {30, 20});
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, {20, 20});
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 20), view->mapToGlobal(QPointF(40, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, {40, 20});
    ASSERT_GE(leftOnly.size(), 2u);
    EXPECT_TRUE(leftOnly.front());
    EXPECT_FALSE(leftOnly.back());
}

TEST(DrawGrid, AreaBeyondTheCellsFollowsColourAndExtent) {
    FieldGrid field;
    field.grid.setVertLines(false);
    field.grid.setHorzLines(false);
    field.grid.setDefaultColWidth(2);
    field.grid.setDefaultRowHeight(2);
    ASSERT_TRUE(field.grid.mouseToCell({500, 12}).valid());
    EXPECT_EQ(field.picture().pixelColor(500, 12), QColor(255, 255, 0));
    field.grid.setDefaultColWidth(1);
    field.grid.setDefaultRowHeight(1);
    ASSERT_FALSE(field.grid.mouseToCell({500, 12}).valid());
    QImage image = field.picture();
    EXPECT_EQ(image.pixelColor(500, 12), QColor(Qt::blue));  // a live cell a moment ago
    field.grid.setGridColor(Qt::red);
    image = field.picture();
    // All of it, also the lines below the cells that several bands share out among themselves.
    int notRed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= 400 || y >= 400) && image.pixel(x, y) != qRgb(255, 0, 0)) ++notRed;
    EXPECT_EQ(notRed, 0);
    EXPECT_EQ(image.pixelColor(399, 399), QColor(255, 255, 0));  // the last cell
}
