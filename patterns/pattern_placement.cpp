#include "patterns/pattern_placement.h"

#include <algorithm>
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

// An 8 x 8 block of bits, byte i for row i, bit j of it for column j, turned so that byte j
// holds column j, bit i of it for row i.
uint64_t transposed(uint64_t block) {
    uint64_t t = (block ^ (block >> 7)) & 0x00AA00AA00AA00AAULL;
    block ^= t ^ (t << 7);
    t = (block ^ (block >> 14)) & 0x0000CCCC0000CCCCULL;
    block ^= t ^ (t << 14);
    t = (block ^ (block >> 28)) & 0x00000000F0F0F0F0ULL;
    return block ^ t ^ (t << 28);
}

// For each byte of bits, the eight bytes 0 or 1 of its bits, the lowest first.
struct ByteCells {
    uint64_t of[256];
    constexpr ByteCells() : of() {
        for (int bits = 0; bits < 256; ++bits)
            for (int i = 0; i < 8; ++i)
                if ((bits >> i) & 1) of[bits] |= uint64_t{1} << (8 * i);
    }
};
constexpr ByteCells kByteCells;

// The columns x8 ... x8 + 7 of the eight rows from y, byte j for column x8 + j with bit i for
// row y + i; rows from the height on are dead.
uint64_t eightRows(const Pattern& pattern, int x8, int y) {
    uint64_t block = 0;
    const int rows = std::min(8, pattern.height - y);
    const int word = x8 / 64, shift = x8 % 64;
    for (int i = 0; i < rows; ++i) block |= ((pattern.row(y + i)[word] >> shift) & 0xFF) << (8 * i);
    return transposed(block);
}

}  // namespace

// Eight cells of a column at a time: an 8 x 8 block of the pattern's bits is turned into its
// columns and each column's eight bytes are set in one write, the dead cells keeping their
// values.
void setPatternAlive(WorldGrid& world, const Pattern& pattern, FieldCell origin) {
    if (pattern.width == 0) return;
    toolkit::checkRange(origin.col, 0, kFieldSize - pattern.width);
    toolkit::checkRange(origin.row, 0, kFieldSize - pattern.height);
    for (int y = 0; y < pattern.height; y += 8) {
        // Eight bytes from a row below 393 reach into the next column, border included, and
        // write back what they read there.
        for (int x8 = 0; x8 < pattern.width; x8 += 8) {
            const uint64_t columns = eightRows(pattern, x8, y);
            const int count = std::min(8, pattern.width - x8);
            for (int j = 0; j < count; ++j) {
                const uint64_t alive = kByteCells.of[(columns >> (8 * j)) & 0xFF];
                if (alive == 0) continue;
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
