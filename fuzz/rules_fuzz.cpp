// Fuzzes the rule lists: each line through ParseRule on its own, then the whole file as both
// list files of the parameter dialog, with every entry picked as the user would pick it.
#include <string_view>

#include "fuzz/fuzz_entry.h"
#include "fuzz/qt_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    life::fuzz::ProcessHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return life::fuzz::RunFuzzInput(data, size, [](std::string_view bytes) {
        life::fuzz::ProcessHarness().CheckRuleListBytes(bytes);
    });
}
