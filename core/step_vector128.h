// The kernels' operations on 16-byte vectors: the sweep's SSSE3 and AVX2 kernels and the SSSE3
// kernel of the rules with arrangements. Each kernel file includes this header under its own
// instruction-set pragma, so the same source compiles once per instruction set (SSSE3 encoding
// there, three-operand VEX encoding in the AVX2 file). Include it only from those files, after
// the kernel's template header.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace life::step_detail {

namespace {

struct Vector128Ops {
    static constexpr int kWidth = 16;
    using V = __m128i;

    static V load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V splat(uint8_t value) { return _mm_set1_epi8(static_cast<char>(value)); }
    static V zero() { return _mm_setzero_si128(); }
    static V add(V a, V b) { return _mm_add_epi8(a, b); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
    // 0xFF where the lanes are equal, 0 elsewhere.
    static V equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static V minimum(V a, V b) { return _mm_min_epu8(a, b); }
    // A lookup table of 16 bytes, as shuffle takes it.
    static V table(const uint8_t* p) { return load(p); }
    // An index with its top bit set gives 0, any other the table entry of its low four bits.
    static V shuffle(V table, V index) { return _mm_shuffle_epi8(table, index); }
    // The table entry of each index 0 ... 15 (the shuffle, whose top-bit rule it never needs).
    static V lookup(V table, V index) { return shuffle(table, index); }
    // Bytes kShift ... 15 of low, then bytes 0 ... kShift - 1 of high.
    template <int kShift>
    static V joinRows(V high, V low) {
        return _mm_alignr_epi8(high, low, kShift);
    }
    // An empty instruction that claims to change v: the compiler must compute v here and cannot
    // defer the sum that made it.
    static void keepInRegister(V& v) { asm("" : "+x"(v)); }
    static int sum(V v) {
        const V halves = _mm_sad_epu8(v, zero());
        return _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4);
    }
};

}  // namespace

}  // namespace life::step_detail
