// The content key of a packed field, by which the history files its entries for the repetition
// search: equal fields have equal keys, the empty field has the key 0 and no other field has it.
// Different fields share a key seldom; the search compares fields whose keys agree in full, so
// such a pair costs it a comparison, never a wrong answer.
//
// Eight lanes, each over every eighth 64-bit word: a lane adds, for each of its words w, the
// product of the two 32-bit halves of w XOR a key that moves on with the word's place (so that
// words that change places change the sum), as 64-bit numbers; the lanes are mixed at the end.
// With AVX2 four lanes go in one vector, and the multiplications of two vectors overlap: the
// key takes about half the time of the polynomial hash over the same words with one 64-bit
// multiplication per word, which the tick paid for every stored entry. Both ways give the
// same key.
#pragma once

#include <cstdint>

#include "core/snapshot.h"

namespace life {

uint64_t contentKey(const PackedWorld& field);

// The same computed without vectors, for the tests to compare the two.
uint64_t contentKeyPortable(const PackedWorld& field);

}  // namespace life
