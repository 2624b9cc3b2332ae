// The portable kernel of the rules with arrangements: the compiler's generic 16-byte vectors
// (core/step_vector_portable.h). Exact on every CPU.
#include <cstdint>

#include "core/step_arrangement_kernel.h"
#include "core/step_vector_portable.h"

namespace life::step_detail {

int stepArrangementsPortable(uint8_t* grid, uint8_t* scratch, const ArrangementSides& sides) {
    return ArrangementKernel<PortableOps>(grid, scratch, sides).run();
}

}  // namespace life::step_detail
