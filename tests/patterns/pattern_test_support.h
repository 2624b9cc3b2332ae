// Helpers of the pattern tests: a temporary folder per test,
// fields built from cell lists, the live cells of a field, and whole-file reads and writes.
// Qt-free.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/world_grid.h"
#include "patterns/pattern.h"

namespace life::testing {

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "life-patterns-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline WorldGrid gridWith(const CellSet& cells, uint8_t value = kAlive) {
    WorldGrid grid;
    for (auto [x, y] : cells) grid.setCell(x, y, value);
    return grid;
}

// Every cell of the whole grid, border included, that holds the value 1.
inline CellSet liveCells(const WorldGrid& grid) {
    CellSet cells;
    for (int x = kMinIndex; x <= kMaxIndex; ++x)
        for (int y = kMinIndex; y <= kMaxIndex; ++y)
            if (grid.at(x, y) == kAlive) cells.insert({x, y});
    return cells;
}

inline CellSet cellsOf(const Pattern& pattern) {
    CellSet cells;
    for (const PatternCell& cell : pattern.cells()) cells.insert({cell.x, cell.y});
    return cells;
}

inline CellSet shifted(const CellSet& cells, int dx, int dy) {
    CellSet moved;
    for (auto [x, y] : cells) moved.insert({x + dx, y + dy});
    return moved;
}

// The cells moved so that their bounding rectangle starts at (0, 0).
inline CellSet normalised(const CellSet& cells) {
    int left = kMaxIndex, top = kMaxIndex;
    for (auto [x, y] : cells) {
        left = std::min(left, x);
        top = std::min(top, y);
    }
    return shifted(cells, -left, -top);
}

inline std::string fileBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary) << bytes;
}

inline std::string fixture(const std::string& name) {
    return std::string(LIFE_PATTERN_FIXTURES) + "/" + name;
}

}  // namespace life::testing
