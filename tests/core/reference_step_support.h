// The generation step written the short, obvious way, one cell at a time, as the oracle for the
// step's kernels in tests and their yardstick in benchmarks.
#pragma once

#include "core/rules.h"
#include "core/world_grid.h"

namespace life::reference {

// One generation of grid in place; returns the population. The new generation is built in a
// zeroed grid of its own and copied over the whole grid, border included.
int ReferenceStep(WorldGrid& grid, const RuleSets& sets, bool parallelWorld, int ruleTypeIndex);

}  // namespace life::reference
