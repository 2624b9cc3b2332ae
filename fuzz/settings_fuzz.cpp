// Fuzzes Life.ini through the parameter dialog's loader: the INI reader, the integer, boolean,
// colour and flag conversions and every cascade they start.
#include <string_view>

#include "fuzz/fuzz_entry.h"
#include "fuzz/qt_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    life::fuzz::ProcessHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return life::fuzz::RunFuzzInput(data, size, [](std::string_view bytes) {
        life::fuzz::ProcessHarness().CheckIniBytes(bytes);
    });
}
