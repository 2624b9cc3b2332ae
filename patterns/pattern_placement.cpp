#include "patterns/pattern_placement.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/world_grid.h"
#include "toolkit/checked.h"

namespace life {

namespace {

int wrapped(int place) {
    return ((place % kFieldSize) + kFieldSize) % kFieldSize;
}

}  // namespace

Placement placeCentred(const Pattern& pattern) {
    Placement placement;
    placement.origin = centredOrigin(pattern.width, pattern.height);
    const std::vector<PatternCell> cells = pattern.cells();
    placement.cells.reserve(cells.size());
    for (const PatternCell& cell : cells)
        placement.cells.push_back({placement.origin.col + cell.x, placement.origin.row + cell.y});
    return placement;
}

namespace {

// The columns x8 ... x8 + 7 of the eight rows from y, byte i for row y + i with bit j of it for
// column x8 + j; rows from the height on are dead.
uint64_t eightRows(const Pattern& pattern, int x8, int y) {
    uint64_t block = 0;
    const int rows = std::min(8, pattern.height - y);
    const int word = x8 / 64, shift = x8 % 64;
    for (int i = 0; i < rows; ++i) block |= ((pattern.row(y + i)[word] >> shift) & 0xFF) << (8 * i);
    return block;
}

}  // namespace

// Eight cells of a column at a time: of a block of eight rows' bits, bit j of every byte is
// column j's eight cells, a byte each, set in one write; the dead cells keep their values.
void setPatternAlive(WorldGrid& world, const Pattern& pattern, FieldCell origin) {
    if (pattern.width == 0) return;
    toolkit::checkRange(origin.col, 0, kFieldSize - pattern.width);
    toolkit::checkRange(origin.row, 0, kFieldSize - pattern.height);
    static_assert(std::endian::native == std::endian::little, "byte i of a word is row y + i");
    constexpr uint64_t kLowBits = 0x0101010101010101ULL;
    for (int y = 0; y < pattern.height; y += 8) {
        // Eight bytes from a row below 393 reach into the next column, border included, and
        // write back what they read there.
        for (int x8 = 0; x8 < pattern.width; x8 += 8) {
            const uint64_t block = eightRows(pattern, x8, y);
            const int count = std::min(8, pattern.width - x8);
            for (int j = 0; j < count; ++j) {
                const uint64_t alive = (block >> j) & kLowBits;
                uint8_t* cells = &world.at(origin.col + x8 + j, origin.row + y);
                uint64_t old = 0;
                std::memcpy(&old, cells, sizeof old);
                old = (old & ~(alive * 0xFF)) | alive;
                std::memcpy(cells, &old, sizeof old);
            }
        }
    }
}

std::vector<FieldCell> cellsCentredOn(const Pattern& pattern, FieldCell centre) {
    const int left = centre.col - pattern.width / 2, top = centre.row - pattern.height / 2;
    std::vector<FieldCell> cells;
    const std::vector<PatternCell> live = pattern.cells();
    cells.reserve(live.size());
    for (const PatternCell& cell : live)
        cells.push_back({wrapped(left + cell.x), wrapped(top + cell.y)});
    return cells;
}

CellBlock blockOf(const Pattern& pattern) {
    CellBlock block(pattern.width, pattern.height);
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) block.at(x, y) = pattern.alive(x, y) ? 1 : 0;
    return block;
}

}  // namespace life
