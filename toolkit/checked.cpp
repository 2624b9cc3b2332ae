/*
 * Reads a signed 32-bit integer in one pass over blanks, sign, base prefix and digits, collecting
 * the value in 64 bits so that it can be tested before it is narrowed. tryStrToInt answers a bad
 * text with an empty optional; strToInt throws on that answer.
 */
#include "toolkit/checked.h"

namespace toolkit {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> tryStrToInt(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    if (pos >= text.size()) return std::nullopt;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos]);
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        // Hexadecimal texts may name the full unsigned 32-bit range (colours are written so).
        const long long limit = base == 16 ? 0xFFFFFFFFLL : 0x80000000LL;
        // Testing after every digit keeps the next multiplication within 64 bits. Decimal lets
        // 2147483648 pass here because a minus sign still makes it INT32_MIN.
        if (value > limit) return std::nullopt;
    }
    // Values with the top bit set become negative: $FFFFFFFF reads as -1.
    if (base == 16 && value > INT32_MAX) value -= 0x100000000LL;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int strToInt(std::string_view text) {
    if (auto value = tryStrToInt(text)) return *value;
    throw ConvertError(std::string(text));
}

}  // namespace toolkit
