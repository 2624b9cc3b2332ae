// Fuzzes the macrocell reader.
#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return life::fuzz::RunFuzzInput(data, size, life::fuzz::CheckMacrocellBytes);
}
