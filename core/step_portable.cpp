// The portable kernel: the sweep algorithm over the compiler's generic 16-byte vectors
// (core/step_vector_portable.h). Exact on every CPU.
#include <cstdint>

#include "core/step_kernels.h"
#include "core/step_vector_portable.h"

namespace life::step_detail {

int stepPortable(uint8_t* grid, uint8_t* scratch, const RuleTables& tables) {
    return SweepKernel<PortableOps>(grid, scratch, tables).run();
}

}  // namespace life::step_detail
