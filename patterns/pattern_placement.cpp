#include "patterns/pattern_placement.h"

#include "core/world_grid.h"
#include "toolkit/checked.h"

namespace life {

namespace {

int wrapped(int place) {
    return ((place % kFieldSize) + kFieldSize) % kFieldSize;
}

}  // namespace

ViewPosition ViewCentredOn(FieldCell origin, int width, int height, const ViewMetrics& view) {
    using toolkit::checkedDiv;
    using toolkit::checkedSub;
    const int visibleCols = checkedDiv(checkedSub(view.gridWidth, 20), view.columnWidth);
    const int visibleRows = checkedDiv(checkedSub(view.gridHeight, 20), view.rowHeight);
    return {checkedSub(origin.col, checkedDiv(checkedSub(visibleCols, width), 2)),
            checkedSub(origin.row, checkedDiv(checkedSub(visibleRows, height - 1), 2))};
}

Placement PlaceCentred(const Pattern& pattern, const ViewMetrics& view) {
    Placement placement;
    placement.origin = CentredOrigin(pattern.width, pattern.height);
    placement.cells.reserve(pattern.cells.size());
    for (const PatternCell& cell : pattern.cells)
        placement.cells.push_back({placement.origin.col + cell.x, placement.origin.row + cell.y});
    placement.view = ViewCentredOn(placement.origin, pattern.width, pattern.height, view);
    return placement;
}

std::vector<FieldCell> CellsCentredOn(const Pattern& pattern, FieldCell centre) {
    const int left = centre.col - pattern.width / 2, top = centre.row - pattern.height / 2;
    std::vector<FieldCell> cells;
    cells.reserve(pattern.cells.size());
    for (const PatternCell& cell : pattern.cells)
        cells.push_back({wrapped(left + cell.x), wrapped(top + cell.y)});
    return cells;
}

}  // namespace life
