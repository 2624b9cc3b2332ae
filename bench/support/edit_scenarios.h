// Hand edits of the field as the window makes them, for the benchmarks of the undo steps: a
// cell toggled, a large paste (a 200 x 200 half-alive soup set alive at a random place, as a
// paste adds the clipboard's live cells), Zufall (an empty field filled with 10000 to 16999
// random cells, as the window's Zufall does) and Loeschen (the field cleared). Each takes the
// benchmark's random generator, so a sequence is the same in every run.
#pragma once

#include <random>
#include <vector>

#include "core/field_editing.h"
#include "core/world_grid.h"

namespace bench_support {

using EditRandom = std::mt19937;

inline void toggleRandomCell(life::WorldGrid& world, EditRandom& random) {
    std::uniform_int_distribution<int> place(0, life::kFieldSize - 1);
    const int col = place(random);
    life::toggleCell(world, col, place(random));
}

inline void pasteLargeSoup(life::WorldGrid& world, EditRandom& random) {
    constexpr int kSide = 200;
    static const std::vector<life::FieldCell> soup = [] {
        std::vector<life::FieldCell> cells;
        std::mt19937 cellRandom(5);
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y)
                if (cellRandom() % 2) cells.push_back({x, y});
        return cells;
    }();
    std::uniform_int_distribution<int> corner(0, life::kFieldSize - kSide);
    const int left = corner(random), top = corner(random);
    for (const life::FieldCell& cell : soup)
        world.at(left + cell.col, top + cell.row) = life::kAlive;
}

inline void zufall(life::WorldGrid& world, EditRandom& random) {
    life::ClearWorld(world);
    std::uniform_int_distribution<int> extra(0, 6999);
    std::uniform_int_distribution<int> inner(0, life::kFieldSize - 1);
    const int wanted = 10000 + extra(random);
    for (int placed = 0; placed < wanted;) {
        const int col = inner(random), row = inner(random);
        if (world.at(col, row) == life::kAlive) continue;
        world.at(col, row) = life::kAlive;
        ++placed;
    }
}

inline void loeschen(life::WorldGrid& world, EditRandom&) {
    life::ClearWorld(world);
}

// An edit and Loeschen in turn: the edit on the empty field, Loeschen on any other. Pastes
// made one after the other would soon add nothing, as they add live cells to live cells.
template <void (*edit)(life::WorldGrid&, EditRandom&)>
void orLoeschen(life::WorldGrid& world, EditRandom& random) {
    if (life::FindPatternBounds(world).empty()) {
        edit(world, random);
    } else {
        loeschen(world, random);
    }
}

// A row of steps of one kind of edit, from the field it begins on.
struct EditScenario {
    const char* name;
    void (*edit)(life::WorldGrid&, EditRandom&);
    bool startOnZufall;  // the edits begin on a Zufall field, else on the empty field

    life::WorldGrid startField(EditRandom& random) const {
        life::WorldGrid world;
        if (startOnZufall) zufall(world, random);
        return world;
    }
};

inline constexpr EditScenario kEditScenarios[] = {
    {"one cell, empty field", toggleRandomCell, false},
    {"one cell, Zufall field", toggleRandomCell, true},
    {"large paste and Loeschen in turn", orLoeschen<pasteLargeSoup>, false},
    {"Zufall and Loeschen in turn", orLoeschen<zufall>, false},
    {"Zufall after Zufall", zufall, false},
};

}  // namespace bench_support
