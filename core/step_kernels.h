// Inside the generation step: the sweep algorithm shared by every kernel, written once over a
// small set of 16-byte vector operations that each kernel supplies for its instruction set.
//
// The field is computed in sweeps over all 400 columns, from left to right. A sweep covers K
// vectors of 16 rows; for each column it keeps the vertical sums S (each cell plus the cells
// above and below it) of the column to the left and of the column itself in registers, so every
// column is read once per sweep. A cell's count including itself is S(x - 1) + S(x) + S(x + 1);
// the rule table is indexed by that total, bit 0 meaning a dead cell is born and bit 1 that a
// live cell (whose total is its count + 1) survives, and the cell's own value picks the bit
// through a second small table (marked cells pick none). Adding 0x70 before the byte shuffle
// pushes totals of 16 and more to indices with the top bit set, which the shuffle maps to 0;
// totals 10 ... 15 hold 0 in the table. Cell values 0 ... 3 keep every sum below 28.
//
// With the column stride of 402 bytes about one 16-byte store in four straddles a cache line,
// which makes up a good third of the step's time on the CPUs measured. Vectors aligned in memory
// would need each column's rows in their own phase (two rows further per column) and two byte
// shifts per vector to line the neighbour columns up; measured, that costs more than it saves.
// So does storing aligned blocks joined from two result vectors (one byte shift and a carried
// vector per column), and so does packing the snapshot within the sweep; all are left out.
//
// The grid is rewritten in place without a copy of it: within a sweep a column is written only
// after it has been read, and the one row a sweep needs from above its band, which the sweep
// before has already rewritten, is kept for every column in a slot when that sweep reads it.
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

struct RuleTables {
    alignas(16) uint8_t left[16];   // columns 0 ... 198
    alignas(16) uint8_t right[16];  // columns 199 ... 399
};

// Each steps the field of a 402 x 402 column-major grid in place, using slots (kSlotBytes) as
// scratch. Rewrites every field cell, leaves the border untouched and returns the population.
int StepPortable(uint8_t* grid, uint8_t* slots, const RuleTables& tables);
int StepSsse3(uint8_t* grid, uint8_t* slots, const RuleTables& tables);
int StepAvx2(uint8_t* grid, uint8_t* slots, const RuleTables& tables);

template <class Ops>
class SweepKernel {
    using V = typename Ops::V;
    static_assert(Ops::kWidth == kVectorRows);
    static constexpr int kTallSweep = 3;  // vectors per sweep, as many as the registers hold
    static constexpr int kTallRows = kTallSweep * kVectorRows;

public:
    SweepKernel(uint8_t* grid, uint8_t* slots, const RuleTables& tables)
        : m_grid(grid), m_slots(slots), m_tables(tables) {}

    int run() {
        int population = sweep<kTallSweep, true, false>(0);
        int top = kTallRows;
        for (; top + kTallRows <= kRows; top += kTallRows)
            population += sweep<kTallSweep, false, false>(top);
        for (; top + kVectorRows < kRows; top += kVectorRows)
            population += sweep<1, false, false>(top);
        return population + sweep<1, false, true>(top);
    }

private:
    // Byte 0 of a column is its border row -1, so row r lies at byte r + 1.
    uint8_t* column(int x) const { return m_grid + (x + 1) * kColumnBytes; }
    uint8_t* slot(int x) const { return m_slots + (x + 1) * kVectorRows; }

    // S for rows top + 16k ... top + 16k + 15 of column x, before the column is rewritten.
    template <int K, bool kFirst, bool kLast>
    V verticalSum(int x, int top, int k) const {
        const uint8_t* rows = column(x) + top + k * kVectorRows;
        const V centre = Ops::load(rows + 1);
        // The row above the band: the border row for the first sweep, otherwise the original
        // the sweep before kept.
        const V above =
            kFirst || k > 0 ? Ops::load(rows) : Ops::aboveFrom(centre, Ops::load(slot(x)));
        if (!kLast && k == K - 1) Ops::store(slot(x), centre);
        return Ops::add(Ops::add(above, centre), Ops::load(rows + 2));
    }

    // The next value of rows top + 16k ... of column x from its total and its own value.
    V nextCells(int x, int top, int k, V total, V rule, V stateBits) {
        uint8_t* cells = column(x) + top + k * kVectorRows + 1;
        const V fate = Ops::shuffle(rule, total);
        const V state = Ops::shuffle(stateBits, Ops::load(cells));
        const V next = Ops::min(Ops::bitAnd(fate, state), Ops::splat(1));
        Ops::store(cells, next);
        return next;
    }

    template <int K, bool kFirst, bool kLast>
    int sweep(int top) {
        alignas(16) static constexpr uint8_t kStateBits[16] = {1, 2};  // dead: bit 0, alive: bit 1
        const V bias = Ops::splat(kIndexBias);
        const V stateBits = Ops::load(kStateBits);
        // A byte counts at most 255 cells; each column adds up to K per lane.
        constexpr int kChunk = 255 / K;

        V left[K], centre[K];
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            left[k] = verticalSum<K, kFirst, kLast>(-1, top, k);
            centre[k] = verticalSum<K, kFirst, kLast>(0, top, k);
        }
        int population = 0;
        int x = 0;
        for (int part = 0; part < 2; ++part) {
            const V rule = Ops::load(part == 0 ? m_tables.left : m_tables.right);
            const int partEnd = part == 0 ? kSplitColumn : kColumns;
            while (x < partEnd) {
                const int chunkEnd = x + kChunk < partEnd ? x + kChunk : partEnd;
                V live = Ops::zero();
                // Two columns at a time share the sum of the two columns between them.
#pragma GCC unroll 2
                for (; x + 1 < chunkEnd; x += 2) {
                    // Column x + 1 is read whole before any of it is rewritten.
                    V right[K];
#pragma GCC unroll 4
                    for (int k = 0; k < K; ++k)
                        right[k] = verticalSum<K, kFirst, kLast>(x + 1, top, k);
#pragma GCC unroll 4
                    for (int k = 0; k < K; ++k) {
                        const V farRight = verticalSum<K, kFirst, kLast>(x + 2, top, k);
                        const V middle = Ops::add(Ops::add(centre[k], right[k]), bias);
                        live = Ops::add(
                            live, nextCells(x, top, k, Ops::add(left[k], middle), rule, stateBits));
                        live = Ops::add(live, nextCells(x + 1, top, k, Ops::add(middle, farRight),
                                                        rule, stateBits));
                        left[k] = right[k];
                        centre[k] = farRight;
                    }
                }
                if (x < chunkEnd) {
#pragma GCC unroll 4
                    for (int k = 0; k < K; ++k) {
                        const V right = verticalSum<K, kFirst, kLast>(x + 1, top, k);
                        const V total =
                            Ops::add(Ops::add(Ops::add(left[k], centre[k]), right), bias);
                        live = Ops::add(live, nextCells(x, top, k, total, rule, stateBits));
                        left[k] = centre[k];
                        centre[k] = right;
                    }
                    ++x;
                }
                population += Ops::sum(live);
            }
        }
        return population;
    }

    uint8_t* m_grid;
    uint8_t* m_slots;
    const RuleTables& m_tables;
};

}  // namespace life::step_detail
