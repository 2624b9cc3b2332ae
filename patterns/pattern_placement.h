// Where a Pattern goes in the field. Pure functions: they compute the cells to set, the caller
// sets them through the field-editing API. Qt-free.
#pragma once

#include <vector>

#include "patterns/cells_format.h"
#include "patterns/pattern.h"
#include "patterns/pattern_host.h"

namespace life {

struct Placement {
    int left = 0, top = 0;           // the pattern's rectangle in the field
    std::vector<PatternCell> cells;  // field places of its live cells, 0 ... 399
    ViewPosition view;               // the first visible column and row that centre it
};

// Centred in the field as a text picture is placed, and the view centred on it. The pattern
// must fit the field (the readers refuse any other).
Placement PlaceCentred(const Pattern& pattern, const ViewMetrics& view);

// Centred on the given field cell, such as the middle of the visible part of the view; cells
// beyond an edge continue at the opposite one, as the torus does. The view is left as it is.
std::vector<PatternCell> CellsCentredOn(const Pattern& pattern, int centreX, int centreY);

}  // namespace life
