// The cells a view must repaint: those whose value in the field differs from the value last
// painted, found by comparing the field with a copy of it as it was painted.
#pragma once

#include <vector>

#include "core/world_grid.h"
#include "toolkit/grid_geometry.h"

namespace life {

// The cells of the given columns and rows (clamped to the field) whose values differ between
// now and painted, row by row from the top and left to right within a row, into changed.
void ChangedCells(const WorldGrid& now, const WorldGrid& painted, toolkit::IndexSpan cols,
                  toolkit::IndexSpan rows, std::vector<toolkit::CellCoord>& changed);

}  // namespace life
