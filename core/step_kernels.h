// Inside the generation step: the sweep algorithm shared by every kernel, written once over a
// small set of 16-byte vector operations that each kernel supplies for its instruction set.
//
// The field is computed in strips of about 50 columns, from left to right, and each strip in
// sweeps from the top down: a strip's 20 KB stay in the first-level cache through all its
// sweeps, where sweeps over all 400 columns would fetch most cache lines from the second level
// twice. A sweep covers K vectors of 16 rows; for each column it keeps the vertical sums S (each
// cell plus the cells above and below it) of the column to the left and of the column itself in
// registers, so every column is read once per sweep; the cells it reads as the centre rows stay in
// registers too until their next values are computed. A cell's count including itself is
// S(x - 1) + S(x) + S(x + 1); the rule table is indexed by that total, bit 2 meaning a dead cell
// is born and bit 3 that a live cell (whose total is its count + 1) survives. The entry or'd with
// the cell's own value (bits 0 and 1) indexes a second small table, which picks the bit that
// value stands for (marked cells pick none). Adding 0x70 before the byte shuffle pushes totals of
// 16 and more to indices with the top bit set, which the shuffle maps to 0; totals 10 ... 15 hold
// 0 in the table. Cell values 0 ... 3 keep every sum below 28.
//
// With the column stride of 402 bytes most 16-byte loads and stores cross a 16-byte boundary.
// On the CPUs measured that costs little: the same sweep with every store rounded down to an
// aligned address (wrong cells, timed only as a bound) was 4 % faster, with every load rounded
// down too it was slower. Vectors aligned in memory would need each column's rows in their own
// phase (two rows further per column) and byte shifts to line the neighbour columns up; storing
// aligned blocks joined from two result vectors needs a byte shift per vector and a carried
// vector per column. Measured, both cost more than they save, and so does packing the snapshot
// within the sweep; all are left out.
//
// The grid is rewritten in place without a copy of it: within a sweep a column is written only
// after it has been read, and the one row a sweep needs from above its band, which the sweep
// before has already rewritten, is kept for every column in a slot when that sweep reads it.
// A strip keeps the sums of its last column and of the column after it for the next strip,
// which begins at that column and needs the sums of the original column before it.
//
// Include this header only after the kernel's target pragma and after every standard header, so
// that the template is compiled for the kernel's instruction set and nothing else is.
#pragma once

#include <cstdint>

namespace life::step_detail {

constexpr int kColumnBytes = 402;
constexpr int kRows = 400;
constexpr int kColumns = 400;
constexpr int kSplitColumn = 199;  // first column of the parallel world's right part
constexpr uint8_t kIndexBias = 0x70;
constexpr int kVectorRows = 16;
constexpr int kSlotBytes = (kColumns + 2) * kVectorRows;  // one vector per column -1 ... 400
constexpr int kScratchBytes = kSlotBytes + 2 * kRows;     // and the strip edges' sums

struct RuleTables {
    alignas(16) uint8_t left[16];   // columns 0 ... 198
    alignas(16) uint8_t right[16];  // columns 199 ... 399
};

// Each steps the field of a 402 x 402 column-major grid in place, using kScratchBytes (16-byte
// aligned) as scratch. Rewrites every field cell, leaves the border untouched and returns the
// population.
int StepPortable(uint8_t* grid, uint8_t* slots, const RuleTables& tables);
int StepSsse3(uint8_t* grid, uint8_t* slots, const RuleTables& tables);
int StepAvx2(uint8_t* grid, uint8_t* slots, const RuleTables& tables);

template <class Ops>
class SweepKernel {
    using V = typename Ops::V;
    static_assert(Ops::kWidth == kVectorRows);
    // Vectors per sweep. With the sums and the cells of two columns kept, this is as many as the
    // 16 vector registers hold: with three, the compiler spills often and the sweep is slower.
    static constexpr int kTallSweep = 2;
    static constexpr int kTallRows = kTallSweep * kVectorRows;
    // The field is computed in strips of columns narrow enough to stay in the first-level cache
    // through all their bands; the split of the parallel world is a strip edge.
    static constexpr int kStripsPerPart = 4;  // about 50 columns, 20 KB of grid
    static constexpr int kStrips = 2 * kStripsPerPart;
    static constexpr int stripStart(int strip) {
        return strip <= kStripsPerPart
                   ? strip * kSplitColumn / kStripsPerPart
                   : kSplitColumn +
                         (strip - kStripsPerPart) * (kColumns - kSplitColumn) / kStripsPerPart;
    }
    static constexpr int widestStrip() {
        int widest = 0;
        for (int strip = 0; strip < kStrips; ++strip) {
            const int width = stripStart(strip + 1) - stripStart(strip);
            if (width > widest) widest = width;
        }
        return widest;
    }
    // A sweep counts its live cells per lane in one byte, and each column adds up to K to it.
    static_assert(widestStrip() * kTallSweep <= 255);

public:
    SweepKernel(uint8_t* grid, uint8_t* slots, const RuleTables& tables)
        : m_grid(grid), m_slots(slots), m_tables(tables) {}

    int run() {
        int population = 0;
        for (int strip = 0; strip < kStrips; ++strip) {
            const int first = stripStart(strip), end = stripStart(strip + 1);
            population += sweep<kTallSweep, true, false>(0, first, end);
            int top = kTallRows;
            for (; top + kTallRows <= kRows; top += kTallRows)
                population += sweep<kTallSweep, false, false>(top, first, end);
            for (; top + kVectorRows < kRows; top += kVectorRows)
                population += sweep<1, false, false>(top, first, end);
            population += sweep<1, false, true>(top, first, end);
        }
        return population;
    }

private:
    // Byte 0 of a column is its border row -1, so row r lies at byte r + 1.
    uint8_t* column(int x) const { return m_grid + (x + 1) * kColumnBytes; }
    uint8_t* slot(int x) const { return m_slots + (x + 1) * kVectorRows; }
    // S of the last column of a strip and of the column after it, for rows top + 16k ..., kept
    // for the next strip, which starts at that column.
    uint8_t* edgeLeft(int top, int k) const { return m_slots + kSlotBytes + top + k * kVectorRows; }
    uint8_t* edgeCentre(int top, int k) const { return edgeLeft(top, k) + kRows; }

    // S for rows top + 16k ... top + 16k + 15 of column x, before the column is rewritten; those
    // rows' own cells go to `cells`.
    template <int K, bool kFirst, bool kLast>
    V verticalSum(int x, int top, int k, V& cells) const {
        const uint8_t* rows = column(x) + top + k * kVectorRows;
        const V centre = Ops::load(rows + 1);
        cells = centre;
        // The row above the band: the border row for the first sweep, otherwise the original
        // the sweep before kept.
        const V above =
            kFirst || k > 0 ? Ops::load(rows) : Ops::aboveFrom(centre, Ops::load(slot(x)));
        if (!kLast && k == K - 1) Ops::store(slot(x), centre);
        return Ops::add(Ops::add(above, centre), Ops::load(rows + 2));
    }

    // Stores and returns the next value of rows top + 16k ... of column x from their totals and
    // their own cells.
    V nextCells(int x, int top, int k, V total, V cells, V rule, V outcomes) {
        const V next = Ops::shuffle(outcomes, Ops::bitOr(Ops::shuffle(rule, total), cells));
        Ops::store(column(x) + top + k * kVectorRows + 1, next);
        return next;
    }

    // One band of rows for the columns first ... end - 1 of a strip.
    template <int K, bool kFirst, bool kLast>
    int sweep(int top, int first, int end) {
        // Indexed by a rule entry or'd with a cell value: 1 where a dead cell (0) has the birth
        // bit 4 or a live cell (1) has the survival bit 8.
        alignas(16) static constexpr uint8_t kOutcomes[16] = {0, 0, 0, 0, 1, 0, 0, 0,
                                                              0, 1, 0, 0, 1, 1, 0, 0};
        const V bias = Ops::splat(kIndexBias);
        const V outcomes = Ops::load(kOutcomes);
        const V rule = Ops::load(first < kSplitColumn ? m_tables.left : m_tables.right);

        V left[K], centre[K], centreCells[K];
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            if (first == 0) {
                V borderCells;
                left[k] = verticalSum<K, kFirst, kLast>(-1, top, k, borderCells);
                centre[k] = verticalSum<K, kFirst, kLast>(0, top, k, centreCells[k]);
            } else {
                left[k] = Ops::load(edgeLeft(top, k));
                centre[k] = Ops::load(edgeCentre(top, k));
                centreCells[k] = Ops::load(column(first) + top + k * kVectorRows + 1);
            }
        }
        V live = Ops::zero();
        int x = first;
        // Two columns at a time share the sum of the two columns between them.
#pragma GCC unroll 2
        for (; x + 1 < end; x += 2) {
            // Column x + 1 is read whole before any of it is rewritten.
            V right[K], rightCells[K];
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k)
                right[k] = verticalSum<K, kFirst, kLast>(x + 1, top, k, rightCells[k]);
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                V farCells;
                const V farRight = verticalSum<K, kFirst, kLast>(x + 2, top, k, farCells);
                const V middle = Ops::add(Ops::add(centre[k], right[k]), bias);
                live = Ops::add(live, nextCells(x, top, k, Ops::add(left[k], middle),
                                                centreCells[k], rule, outcomes));
                live = Ops::add(live, nextCells(x + 1, top, k, Ops::add(middle, farRight),
                                                rightCells[k], rule, outcomes));
                left[k] = right[k];
                centre[k] = farRight;
                centreCells[k] = farCells;
            }
        }
        if (x < end) {
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                V rightCells;
                const V right = verticalSum<K, kFirst, kLast>(x + 1, top, k, rightCells);
                const V total = Ops::add(Ops::add(Ops::add(left[k], centre[k]), right), bias);
                live = Ops::add(live, nextCells(x, top, k, total, centreCells[k], rule,
                                                outcomes));
                left[k] = centre[k];
                centre[k] = right;
                centreCells[k] = rightCells;
            }
        }
        // The next strip starts from these sums: column end - 1 is rewritten now.
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            Ops::store(edgeLeft(top, k), left[k]);
            Ops::store(edgeCentre(top, k), centre[k]);
        }
        return Ops::sum(live);
    }

    uint8_t* m_grid;
    uint8_t* m_slots;
    const RuleTables& m_tables;
};

}  // namespace life::step_detail
