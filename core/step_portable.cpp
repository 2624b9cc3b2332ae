// The portable kernel: the sweep algorithm over plain 16-byte arrays, exact on every CPU.
#include <cstdint>

#include "core/step_kernels.h"

namespace life::step_detail {

namespace {

struct PortableOps {
    static constexpr int kWidth = 16;
    struct V {
        uint8_t b[kWidth];
    };

    template <class F>
    static V map(const V& a, const V& b, F f) {
        V r;
        for (int i = 0; i < kWidth; ++i) r.b[i] = f(a.b[i], b.b[i]);
        return r;
    }

    static V load(const uint8_t* p) {
        V r;
        for (int i = 0; i < kWidth; ++i) r.b[i] = p[i];
        return r;
    }
    static void store(uint8_t* p, const V& v) {
        for (int i = 0; i < kWidth; ++i) p[i] = v.b[i];
    }
    static V splat(uint8_t value) {
        V r;
        for (int i = 0; i < kWidth; ++i) r.b[i] = value;
        return r;
    }
    static V zero() { return splat(0); }
    static V addSat(const V& a, const V& b) {
        return map(a, b,
                   [](int x, int y) { return static_cast<uint8_t>(x + y > 255 ? 255 : x + y); });
    }
    static V add(const V& a, const V& b) {
        return map(a, b, [](int x, int y) { return static_cast<uint8_t>(x + y); });
    }
    static V bitAnd(const V& a, const V& b) {
        return map(a, b, [](int x, int y) { return static_cast<uint8_t>(x & y); });
    }
    static V min(const V& a, const V& b) {
        return map(a, b, [](int x, int y) { return static_cast<uint8_t>(x < y ? x : y); });
    }
    // The byte shuffle: an index with its top bit set gives 0, any other its low four bits.
    static V shuffle(const V& table, const V& index) {
        V r;
        for (int i = 0; i < kWidth; ++i)
            r.b[i] = (index.b[i] & 0x80) != 0 ? 0 : table.b[index.b[i] & 0x0F];
        return r;
    }
    // The row above the first lane (lane 15 of kept), then the centre's first 15 lanes.
    static V aboveFrom(const V& centre, const V& kept) {
        V r;
        r.b[0] = kept.b[kWidth - 1];
        for (int i = 1; i < kWidth; ++i) r.b[i] = centre.b[i - 1];
        return r;
    }
    static int sum(const V& v) {
        int total = 0;
        for (int i = 0; i < kWidth; ++i) total += v.b[i];
        return total;
    }
};

}  // namespace

int StepPortable(uint8_t* grid, uint8_t* slots, const RuleTables& tables) {
    return SweepKernel<PortableOps>(grid, slots, tables).run();
}

}  // namespace life::step_detail
