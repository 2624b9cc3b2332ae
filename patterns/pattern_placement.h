// Where a Pattern goes in the field. Pure functions: they compute the cells to set, the caller
// sets them through the field-editing API (SetCellsAlive, core/field_editing.h). Qt-free.
#pragma once

#include <vector>

#include "core/field_editing.h"
#include "patterns/pattern.h"
#include "patterns/pattern_host.h"

namespace life {

// The view position that centres a rectangle of the given size with its first cell at origin:
// with VC and VR the view's size less 20 pixels divided by its column width and row height, the
// first visible column is left - (VC - width) / 2 and the first visible row
// top - (VR - (height - 1)) / 2. Raises toolkit::IntOverflowError for a view of no cell size.
ViewPosition ViewCentredOn(FieldCell origin, int width, int height, const ViewMetrics& view);

struct Placement {
    FieldCell origin;              // the first cell of the pattern's rectangle
    std::vector<FieldCell> cells;  // the field cells of its live cells
    ViewPosition view;             // the first visible column and row that centre it
};

// Centred in the field as a text picture is placed (CentredOrigin), and the view centred on
// it. The pattern must fit the field (the readers refuse any other).
Placement PlaceCentred(const Pattern& pattern, const ViewMetrics& view);

// Centred on the given field cell, such as the middle of the visible part of the view; cells
// beyond an edge continue at the opposite one, as the torus does. The view is left as it is.
std::vector<FieldCell> CellsCentredOn(const Pattern& pattern, FieldCell centre);

}  // namespace life
