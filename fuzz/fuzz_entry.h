// The common entry of the fuzz targets: runs one check on the fuzzer's bytes and turns a broken
// property into an abort, so the fuzzer keeps the input. A toolkit error is the readers' way of
// refusing a file and never reaches here; any other exception ends the process as well.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/reader_harness.h"

namespace life::fuzz {

template <typename Check>
int RunFuzzInput(const uint8_t* data, size_t size, Check&& check) {
    try {
        check(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const InvariantBroken& broken) {
        std::fprintf(stderr, "INVARIANT BROKEN: %s\n", broken.what());
        std::abort();
    }
    return 0;
}

}  // namespace life::fuzz
