// Fuzzes the exchange formats as Open meets a file, gzip-compressed or not.
#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return life::fuzz::RunFuzzInput(data, size, life::fuzz::CheckExchangeFileBytes);
}
