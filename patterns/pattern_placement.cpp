#include "patterns/pattern_placement.h"

#include "core/world_grid.h"

namespace life {

namespace {

int wrapped(int place) {
    return ((place % kFieldSize) + kFieldSize) % kFieldSize;
}

}  // namespace

Placement PlaceCentred(const Pattern& pattern, const ViewMetrics& view) {
    Placement placement;
    // The same offsets as the text picture's: the width is taken from 399, the height from 400.
    placement.left = (kFieldSize - 1 - pattern.width) / 2;
    placement.top = (kFieldSize - pattern.height) / 2;
    placement.cells.reserve(pattern.cells.size());
    for (const PatternCell& cell : pattern.cells)
        placement.cells.push_back({placement.left + cell.x, placement.top + cell.y});
    const int visibleCols = (view.gridWidth - 20) / view.columnWidth;
    const int visibleRows = (view.gridHeight - 20) / view.rowHeight;
    placement.view = {placement.left - (visibleCols - pattern.width) / 2,
                      placement.top - (visibleRows - (pattern.height - 1)) / 2};
    return placement;
}

std::vector<PatternCell> CellsCentredOn(const Pattern& pattern, int centreX, int centreY) {
    const int left = centreX - pattern.width / 2, top = centreY - pattern.height / 2;
    std::vector<PatternCell> cells;
    cells.reserve(pattern.cells.size());
    for (const PatternCell& cell : pattern.cells)
        cells.push_back({wrapped(left + cell.x), wrapped(top + cell.y)});
    return cells;
}

}  // namespace life
