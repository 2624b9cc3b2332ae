// The field's dimensions and the places in it that several parts of the program name: the
// parallel world's seam and the field's centre. No includes, so that the step kernels, which are
// compiled for their own instruction sets, can use it too.
#pragma once

namespace life {

constexpr int kFieldSize = 400;                    // cells per column and per row of the field
constexpr int kGridSize = kFieldSize + 2;          // with the border on both sides
constexpr int kGridBytes = kGridSize * kGridSize;  // 161604
constexpr int kMinIndex = -1;
constexpr int kMaxIndex = kFieldSize;

// The first column of the parallel world's right part, which follows the anti rule and is drawn
// in its colours; columns 0 ... 198 follow the rule.
constexpr int kParallelWorldSplit = 199;
// The field's middle row (and column), where the view is centred in the parallel world.
constexpr int kFieldCentreRow = (kFieldSize - 1) / 2;

}  // namespace life
