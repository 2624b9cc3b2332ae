// The SSSE3 kernel of the rules with arrangements: 16-byte vectors, the lookups as byte
// shuffles. Selected at run time only on CPUs that have SSSE3.
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// GCC and clang spell "compile what follows for this instruction set" differently.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif
// The template and its vector operations are instantiated here for this instruction set only.
#include "core/step_arrangement_kernel.h"
#include "core/step_vector128.h"

namespace life::step_detail {

int stepArrangementsSsse3(uint8_t* grid, uint8_t* scratch, const ArrangementSides& sides) {
    return ArrangementKernel<Vector128Ops>(grid, scratch, sides).run();
}

}  // namespace life::step_detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
