// Fuzzes the readers of plaintext, Life 1.05 and Life 1.06.
#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return life::fuzz::RunFuzzInput(data, size, life::fuzz::CheckLifeTextBytes);
}
