// The content key of a packed field, by which the history files its entries for the repetition
// search: equal fields have equal keys, the empty field has the key 0 and no other field has it.
// Different fields share a key seldom; the search compares fields whose keys agree in full, so
// such a pair costs it a comparison, never a wrong answer.
//
// Eight lanes, each over every eighth 64-bit word: a lane adds, for each of its words w, the
// product of the two 32-bit halves of w XOR a key that moves on with the word's place (so that
// words that change places change the sum), as 64-bit numbers; the lanes are mixed at the end.
// With AVX2 four lanes go in one vector, with AVX-512 all eight, and the multiplications of two
// vectors overlap: the key took 0.245 µs of a random field with AVX2 and takes 0.14 with
// AVX-512, where the polynomial hash over the same words with one 64-bit multiplication per
// word, which the tick paid for every stored entry before, took about twice the AVX2 time. Every
// way gives the same key.
#pragma once

#include <cstdint>
#include <vector>

#include "core/snapshot.h"

namespace life {

// With the widest kernel this CPU can run.
uint64_t contentKey(const PackedWorld& field);

enum class ContentKeyKernel { kPortable, kAvx2, kAvx512 };
// The kernels this CPU can run, the widest last.
std::vector<ContentKeyKernel> availableContentKeyKernels();
uint64_t contentKeyWith(ContentKeyKernel kernel, const PackedWorld& field);

}  // namespace life
