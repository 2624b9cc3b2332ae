// The kernels' operations on the compiler's generic 16-byte vectors, which become whatever vector
// instructions the target has (SSE2, NEON, ...) or plain bytes: the portable sweep kernel and the
// portable kernel of the rules with arrangements. Exact on every CPU; the byte shuffle is the
// compiler's shuffle by a variable mask (a table lookup instruction where the target has one).
// Include it only from those kernel files, after the kernel's template header.
#pragma once

#include <cstdint>
#include <cstring>

namespace life::step_detail {

namespace {

struct PortableOps {
    static constexpr int kWidth = 16;
    typedef uint8_t V __attribute__((vector_size(kWidth)));

    static V load(const uint8_t* p) {
        V v;
        std::memcpy(&v, p, kWidth);
        return v;
    }
    static void store(uint8_t* p, V v) { std::memcpy(p, &v, kWidth); }
    static V splat(uint8_t value) { return V{} + value; }
    static V zero() { return V{}; }
    static V add(V a, V b) { return a + b; }
    static V bitAnd(V a, V b) { return a & b; }
    static V bitOr(V a, V b) { return a | b; }
    // 0xFF where the lanes are equal, 0 elsewhere.
    static V equal(V a, V b) { return reinterpret_cast<V>(a == b); }
    static V minimum(V a, V b) { return a < b ? a : b; }
    // A lookup table of 16 bytes, as shuffle takes it.
    static V table(const uint8_t* p) { return load(p); }
    // An index with its top bit set gives 0, any other the table entry of its low four bits.
    static V shuffle(V table, V index) {
#if defined(__clang__)
        // Clang has no shuffle by a variable mask for these vectors: lane by lane.
        uint8_t t[kWidth], i[kWidth], r[kWidth];
        std::memcpy(t, &table, kWidth);
        std::memcpy(i, &index, kWidth);
        for (int lane = 0; lane < kWidth; ++lane)
            r[lane] = (i[lane] & 0x80) != 0 ? 0 : t[i[lane] & 0x0F];
        return load(r);
#else
        const V picked = __builtin_shuffle(table, index & 0x0F);
        return index < 0x80 ? picked : V{};
#endif
    }
    // The table entry of each index 0 ... 15: the shuffle without its top-bit rule, which costs
    // the arrangements' kernel a sixth of its time here.
    static V lookup(V table, V index) {
#if defined(__clang__)
        uint8_t t[kWidth], i[kWidth], r[kWidth];
        std::memcpy(t, &table, kWidth);
        std::memcpy(i, &index, kWidth);
        for (int lane = 0; lane < kWidth; ++lane) r[lane] = t[i[lane] & 0x0F];
        return load(r);
#else
        return __builtin_shuffle(table, index & 0x0F);
#endif
    }
    // Bytes kShift ... 15 of low, then bytes 0 ... kShift - 1 of high.
    template <int kShift>
    static V joinRows(V high, V low) {
        uint8_t bytes[2 * kWidth];
        std::memcpy(bytes, &low, kWidth);
        std::memcpy(bytes + kWidth, &high, kWidth);
        return load(bytes + kShift);
    }
    // A hint for the instruction-set kernels; the generic vectors do without it.
    static void keepInRegister(V&) {}
    static int sum(V v) {
        uint8_t bytes[kWidth];
        std::memcpy(bytes, &v, kWidth);
        int total = 0;
        for (uint8_t b : bytes) total += b;
        return total;
    }
};

}  // namespace

}  // namespace life::step_detail
