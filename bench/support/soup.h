// The largest pattern that fits the field: a 400 x 400 random soup, half of its cells alive,
// the same for every run.
#pragma once

#include <random>

#include "core/world_grid.h"

namespace bench_support {

inline life::WorldGrid RandomSoup() {
    life::WorldGrid field;
    std::mt19937 random(1);
    for (int x = 0; x < life::kFieldSize; ++x)
        for (int y = 0; y < life::kFieldSize; ++y) field.at(x, y) = random() % 2;
    return field;
}

}  // namespace bench_support
