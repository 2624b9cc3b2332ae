// The pixel arithmetic of the owner-drawn grid, free of Qt so it can be tested without a widget.
//
// Along each axis the grid shows its fixed cells first (always at the start of the viewport),
// then the scrolling cells from the first visible one (LeftCol / TopRow) onwards. Every cell is
// followed by its grid line (0 pixels when lines are off): the pitch of a column is its width
// plus the vertical line width. A pixel on a grid line belongs to the cell before it. Positions
// that address no cell map to -1; the first visible cell is always kept within
// fixed ... last position at which the final cell is still wholly visible.
#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

struct CellCoord {
    int col = -1;
    int row = -1;
    bool valid() const { return col >= 0 && row >= 0; }
    friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }   // exclusive
    int bottom() const { return top + height; }  // exclusive
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An inclusive range of cell indices; empty when last < first.
struct IndexSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
};

// One axis of the grid: columns (with vertical lines) or rows (with horizontal lines).
struct GridAxis {
    int count = 0;  // cells on this axis
    int fixed = 0;  // leading cells that never scroll
    int size = 12;  // pixels of one cell, at least 1
    int line = 1;   // pixels of the line after each cell, 0 for none
    int view = 0;   // pixels of the viewport along this axis
    int first = 0;  // first visible scrolling cell

    int pitch() const { return size + line; }
    int fixedCount() const;   // fixed cells that exist (never more than count)
    int fixedExtent() const;  // pixels taken by the fixed cells and their lines
    int maxFirst() const;     // largest first that still shows the last cell wholly
    int clampFirst(int wanted) const;
    int whollyVisible() const;           // scrolling cells that fit wholly after the fixed ones
    int positionOf(int index) const;     // pixel start of a visible cell
    int indexAt(int pixel) const;        // -1 when the pixel addresses no visible cell
    IndexSpan visibleScrolling() const;  // scrolling cells touching the viewport
    // The fixed cells that reach into the viewport, then the visible scrolling cells.
    std::vector<int> visibleIndices() const;
    int cellsExtent() const;  // pixels from 0 to the end of the last visible cell's line

    friend bool operator==(const GridAxis&, const GridAxis&) = default;
};

class GridGeometry {
public:
    GridGeometry(const GridAxis& columns, const GridAxis& rows) : m_cols(columns), m_rows(rows) {}

    const GridAxis& columns() const { return m_cols; }
    const GridAxis& rows() const { return m_rows; }

    // The cell's rectangle in viewport pixels (the line after it not included).
    PixelRect cellRect(int col, int row) const;
    // The cell under a viewport pixel; (-1, -1) when either coordinate addresses no cell.
    CellCoord cellAt(int x, int y) const;
    // The visible non-fixed cell nearest to a viewport pixel, for drags beyond the cells.
    CellCoord nearestScrollingCell(int x, int y) const;
    bool isVisible(int col, int row) const;

private:
    GridAxis m_cols;
    GridAxis m_rows;
};

}  // namespace toolkit
