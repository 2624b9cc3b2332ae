#include "toolkit/grid_geometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace toolkit;

namespace {

// The main view: 400 cells of 12 pixels with 1-pixel lines in a 796-pixel viewport.
GridAxis mainAxis(int first = 0) {
    return {.count = 400, .fixed = 0, .size = 12, .line = 1, .view = 796, .first = first};
}

// The rules grid's columns: a heading column and nine cells of 20 pixels in 209 pixels.
GridAxis rulesAxis() {
    return {.count = 10, .fixed = 1, .size = 20, .line = 1, .view = 209, .first = 1};
}

}  // namespace

TEST(GridAxis, MapsPixelsToCellsWithTheLineBelongingToTheCellBefore) {
    const GridAxis axis = mainAxis(10);
    struct Case {
        int pixel;
        int index;
    };
    for (const Case& c : {Case{0, 10}, Case{11, 10}, Case{12, 10}, Case{13, 11}, Case{795, 71},
                          Case{-1, -1}, Case{796, -1}}) {
        EXPECT_EQ(axis.indexAt(c.pixel), c.index) << "pixel " << c.pixel;
    }
    EXPECT_EQ(axis.positionOf(10), 0);
    EXPECT_EQ(axis.positionOf(11), 13);
}

TEST(GridAxis, KeepsTheFirstVisibleCellInRange) {
    const GridAxis axis = mainAxis();
    EXPECT_EQ(axis.whollyVisible(), 61);
    EXPECT_EQ(axis.maxFirst(), 339);
    EXPECT_EQ(axis.clampFirst(-40), 0);
    EXPECT_EQ(axis.clampFirst(170), 170);
    EXPECT_EQ(axis.clampFirst(100000), 339);

    // Everything fits: no scrolling at all, and the pixels after the last cell address nothing.
    const GridAxis small{.count = 400, .fixed = 0, .size = 1, .line = 0, .view = 796};
    EXPECT_EQ(small.maxFirst(), 0);
    EXPECT_EQ(small.indexAt(399), 399);
    EXPECT_EQ(small.indexAt(400), -1);
}

TEST(GridAxis, VisibleSpanNeverLeavesTheCellsWhateverTheFirstCell) {
    for (int first : {-1000, -1, 0, 339, 340, 399, 400, 5000}) {
        GridAxis axis = mainAxis(first);
        const IndexSpan span = axis.visibleScrolling();
        EXPECT_GE(span.first, 0) << first;
        EXPECT_LE(span.last, 399) << first;
        EXPECT_EQ(axis.indexAt(0), span.first) << first;
        for (int pixel = 0; pixel < axis.view; ++pixel) {
            const int index = axis.indexAt(pixel);
            ASSERT_TRUE(index == -1 || (index >= span.first && index <= span.last)) << pixel;
        }
    }
}

TEST(GridAxis, FixedCellsStayAtTheStart) {
    const GridAxis axis = rulesAxis();
    EXPECT_EQ(axis.fixedExtent(), 21);
    EXPECT_EQ(axis.indexAt(5), 0);
    EXPECT_EQ(axis.indexAt(21), 1);
    EXPECT_EQ(axis.indexAt(208), 9);
    EXPECT_EQ(axis.positionOf(9), 189);
    EXPECT_EQ(axis.maxFirst(), 1);
    EXPECT_EQ(axis.clampFirst(0), 1);
    EXPECT_EQ(axis.visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    GridAxis narrow = axis;
    narrow.view = 15;  // the heading column alone, and not wholly
    EXPECT_EQ(narrow.visibleIndices(), std::vector<int>{0});
}

TEST(GridGeometry, CellAtGivesMinusOneForBothWhenEitherIsOutside) {
    const GridGeometry geometry(mainAxis(5), GridAxis{.count = 400, .size = 12, .view = 530});
    EXPECT_EQ(geometry.cellAt(14, 27), (CellCoord{6, 2}));
    EXPECT_EQ(geometry.cellAt(14, 530), CellCoord{});
    EXPECT_EQ(geometry.cellAt(-3, 27), CellCoord{});
    EXPECT_EQ(geometry.cellRect(6, 2), (PixelRect{13, 26, 12, 12}));
}

TEST(GridGeometry, NearestScrollingCellClampsIntoTheShownCells) {
    const GridAxis cols{.count = 400, .size = 1, .line = 0, .view = 796};
    const GridAxis rows{.count = 400, .size = 1, .line = 0, .view = 530};
    const GridGeometry geometry(cols, rows);
    EXPECT_EQ(geometry.nearestScrollingCell(700, 450), (CellCoord{399, 399}));
    EXPECT_EQ(geometry.nearestScrollingCell(-20, 17), (CellCoord{0, 17}));
    EXPECT_EQ(geometry.cellAt(700, 450), CellCoord{});
}
