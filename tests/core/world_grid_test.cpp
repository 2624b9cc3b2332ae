#include "core/world_grid.h"

#include <gtest/gtest.h>

#include "core/field_editing.h"
#include "toolkit/errors.h"

using namespace life;

namespace {

// Coordinates of every non-zero cell, field and border.
std::vector<std::pair<int, int>> liveCells(const WorldGrid& grid) {
    std::vector<std::pair<int, int>> cells;
    for (int x = kMinIndex; x <= kMaxIndex; ++x)
        for (int y = kMinIndex; y <= kMaxIndex; ++y)
            if (grid.at(x, y) != 0) cells.emplace_back(x, y);
    return cells;
}

}  // namespace

TEST(WorldGrid, StoresColumnByColumnWithBorder) {
    static_assert(kGridBytes == 161604);
    WorldGrid grid;
    grid.setCell(-1, -1, 1);
    grid.setCell(0, 0, 2);
    grid.setCell(1, 0, 3);
    grid.setCell(400, 400, 1);
    EXPECT_EQ(grid.data()[0], 1);
    EXPECT_EQ(grid.data()[403], 2);
    EXPECT_EQ(grid.data()[2 * 402 + 1], 3);
    EXPECT_EQ(grid.data()[kGridBytes - 1], 1);
    EXPECT_EQ(grid.cell(1, 0), 3);
}

TEST(WorldGrid, SingleCellAccessIsBoundsTested) {
    WorldGrid grid;
    for (auto [x, y] : {std::pair{-2, 0}, {0, -2}, {401, 0}, {0, 401}}) {
        EXPECT_THROW(grid.cell(x, y), toolkit::RangeError);
        EXPECT_THROW(grid.setCell(x, y, 1), toolkit::RangeError);
    }
}

TEST(WorldGrid, ClearZeroesFieldAndBorder) {
    WorldGrid grid;
    std::fill(grid.data(), grid.data() + kGridBytes, 3);
    ClearWorld(grid);
    EXPECT_TRUE(liveCells(grid).empty());
}

TEST(WrapBorders, CopiesOppositeEdgesAndDiagonalCorners) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        std::pair<int, int> alive;
        Cells expected;
    } cases[] = {
        {{0, 0}, {{0, 0}, {0, 400}, {400, 0}, {400, 400}}},
        {{399, 399}, {{-1, -1}, {-1, 399}, {399, -1}, {399, 399}}},
        {{399, 0}, {{-1, 0}, {-1, 400}, {399, 0}, {399, 400}}},
        {{5, 200}, {{5, 200}}},
    };
    for (const Case& c : cases) {
        WorldGrid grid;
        grid.setCell(c.alive.first, c.alive.second, 1);
        WrapBorders(grid);
        EXPECT_EQ(liveCells(grid), c.expected);
        WorldGrid again = grid;
        WrapBorders(again);
        EXPECT_EQ(again, grid);
    }
}

TEST(WrapBorders, OverwritesStaleBorderAndKeepsTheField) {
    WorldGrid grid;
    grid.setCell(-1, 7, 1);
    grid.setCell(200, 400, 3);
    grid.setCell(10, 10, 2);
    WrapBorders(grid);
    EXPECT_EQ(liveCells(grid), (std::vector<std::pair<int, int>>{{10, 10}}));
}

TEST(FindPatternBounds, FindsTheRectangleOfLiveCellsOnly) {
    struct Case {
        std::vector<std::pair<int, int>> cells;
        std::array<int, 4> expected;
    } cases[] = {
        {{}, {-1, -1, -1, -1}},
        {{{17, 23}}, {17, 23, 17, 23}},
        {{{0, 399}, {399, 0}}, {0, 0, 399, 399}},
        {{{5, 9}, {3, 40}, {8, 2}}, {3, 2, 8, 40}},
    };
    for (const Case& c : cases) {
        WorldGrid grid;
        for (auto [x, y] : c.cells) grid.setCell(x, y, 1);
        grid.setCell(1, 1, 2);  // marked and border cells never count
        grid.setCell(398, 398, 3);
        grid.setCell(-1, 200, 1);
        const PatternBounds bounds = FindPatternBounds(grid);
        EXPECT_EQ((std::array{bounds.left, bounds.top, bounds.right, bounds.bottom}), c.expected);
        EXPECT_EQ(bounds.empty(), c.cells.empty());
    }
}
