// Where a Pattern goes in the field. They compute the cells to set, which the caller sets
// through the field-editing API (setCellsAlive, core/field_editing.h); only a pattern opened
// whole is written into the field here, straight from its rows of bits, without a list of its
// places. Qt-free.
#pragma once

#include <vector>

#include "core/field_editing.h"
#include "core/field_selection.h"
#include "patterns/pattern.h"

namespace life {

struct Placement {
    FieldCell origin;              // the first cell of the pattern's rectangle
    std::vector<FieldCell> cells;  // the field cells of its live cells
};

// Centred in the field as a text picture is placed (centredOrigin). The pattern must fit the
// field (the readers refuse any other).
Placement placeCentred(const Pattern& pattern);

// Sets the pattern's live cells with its rectangle's first cell at origin, as placeCentred
// places them; the rectangle must lie in the field.
void setPatternAlive(WorldGrid& world, const Pattern& pattern, FieldCell origin);

// Centred on the given field cell, such as the middle of the visible part of the view; cells
// beyond an edge continue at the opposite one, as the torus does. The view is left as it is.
std::vector<FieldCell> cellsCentredOn(const Pattern& pattern, FieldCell centre);

// The pattern's rectangle as a block of cells, for the edit commands; 0 x 0 without live cells.
CellBlock blockOf(const Pattern& pattern);

}  // namespace life
