// The AVX2 kernel: the sweep algorithm on 16-byte vectors in the three-operand VEX encoding,
// which saves the register copies the SSSE3 form needs. Selected at run time only on CPUs that
// have AVX2; the rest of the program is built for the baseline instruction set.
//
// It keeps to 16-byte vectors on purpose: on the CPUs measured, 32-byte vectors execute as two
// halves, and the lane-crossing shift that a 32-row band needs for its row above costs more
// than the wider vectors gain.
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")
// The template is instantiated here for this kernel only (its Ops type is local to this file).
#include "core/step_kernels.h"

namespace life::step_detail {

namespace {

struct Avx2Ops {
    static constexpr int kWidth = 16;
    using V = __m128i;

    static V load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V splat(uint8_t value) { return _mm_set1_epi8(static_cast<char>(value)); }
    static V zero() { return _mm_setzero_si128(); }
    static V add(V a, V b) { return _mm_add_epi8(a, b); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V min(V a, V b) { return _mm_min_epu8(a, b); }
    static V shuffle(V table, V index) { return _mm_shuffle_epi8(table, index); }
    static V aboveFrom(V centre, V kept) { return _mm_alignr_epi8(centre, kept, 15); }
    static int sum(V v) {
        const V halves = _mm_sad_epu8(v, zero());
        return _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4);
    }
};

}  // namespace

int StepAvx2(uint8_t* grid, uint8_t* slots, const RuleTables& tables) {
    return SweepKernel<Avx2Ops>(grid, slots, tables).run();
}

}  // namespace life::step_detail

#pragma GCC pop_options

#endif
