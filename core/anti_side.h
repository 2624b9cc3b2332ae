// Which columns follow the anti rule, and are drawn in its inverted colours: in the parallel
// world the field's right part from column kParallelWorldSplit on, whatever the rule type;
// otherwise every column under rule type anti and none under rule type normal.
#pragma once

#include "core/field_layout.h"

namespace life {

struct AntiSide {
    bool parallelWorld = false;
    int ruleTypeIndex = 0;  // 0 normal, any other anti

    // The first field column on the anti side; kFieldSize when no column is.
    constexpr int firstColumn() const {
        if (parallelWorld) return kParallelWorldSplit;
        return ruleTypeIndex != 0 ? 0 : kFieldSize;
    }
    // For a field column 0 ... 399.
    constexpr bool contains(int column) const { return column >= firstColumn(); }
};

}  // namespace life
