// Guarded arithmetic and conversions: every integer operation raises IntOverflowError instead
// of wrapping, every index test raises RangeError, and text-to-integer conversion raises
// ConvertError. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/errors.h"

namespace toolkit {

inline int checkedAdd(int a, int b) {
    int result;
    if (__builtin_add_overflow(a, b, &result)) throw IntOverflowError();
    return result;
}

inline int checkedSub(int a, int b) {
    int result;
    if (__builtin_sub_overflow(a, b, &result)) throw IntOverflowError();
    return result;
}

inline int checkedMul(int a, int b) {
    int result;
    if (__builtin_mul_overflow(a, b, &result)) throw IntOverflowError();
    return result;
}

// Integer division truncating toward zero.
inline int checkedDiv(int a, int b) {
    if (b == 0) throw DivByZeroError();
    if (a == INT32_MIN && b == -1) throw IntOverflowError();
    return a / b;
}

// Raises RangeError unless low <= value <= high.
inline void checkRange(long long value, long long low, long long high) {
    if (value < low || value > high) throw RangeError();
}

// Raises ListIndexError unless 0 <= index < count.
inline void checkListIndex(long long index, long long count) {
    if (index < 0 || index >= count) throw ListIndexError(index);
}

// Reads a signed 32-bit integer: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal after "$", "0x" or "0X". Nothing may follow. Out of range counts as
// not a number.
std::optional<int> tryStrToInt(std::string_view text);

// As tryStrToInt, raising ConvertError for a text that is not an integer.
int strToInt(std::string_view text);

// Plain decimal, no grouping, no leading zeros.
inline std::string intToStr(long long value) {
    return std::to_string(value);
}

}  // namespace toolkit
