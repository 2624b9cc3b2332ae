#include "tests/core/reference_step_support.h"

namespace life::reference {

namespace {

int neighbourSum(const WorldGrid& grid, int x, int y) {
    int sum = 0;
    for (int column = x - 1; column <= x + 1; ++column)
        for (int row = y - 1; row <= y + 1; ++row) sum += grid.at(column, row);
    return sum - grid.at(x, y);
}

bool member(CountSet set, int count) {
    return count <= 8 && ((set >> count) & 1) != 0;
}

}  // namespace

int ReferenceStep(WorldGrid& grid, const RuleSets& sets, bool parallelWorld, int ruleTypeIndex) {
    WorldGrid next;
    int population = 0;
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            const int count = neighbourSum(grid, x, y);
            const bool anti = parallelWorld ? x >= 199 : ruleTypeIndex != 0;
            const CountSet birth = anti ? sets.AntiBirthSet : sets.BirthSet;
            const CountSet survive = anti ? sets.AntiSurviveSet : sets.SurviveSet;
            const uint8_t value = grid.at(x, y);
            const bool alive =
                (value == 0 && member(birth, count)) || (value == 1 && member(survive, count));
            next.at(x, y) = alive ? 1 : 0;
            population += next.at(x, y);
        }
    }
    grid = next;
    return population;
}

}  // namespace life::reference
