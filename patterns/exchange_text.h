// What the text readers of the exchange formats share: the lines of a file without its UTF-8
// byte-order mark (CR LF, LF and CR all end a line), and small scanning helpers. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text_lines.h"

namespace life::exchange {

toolkit::TextLines TextLinesOf(std::string_view bytes);
// The same lines as views into bytes.
std::vector<std::string_view> TextLineViewsOf(std::string_view bytes);

// The number a user sees for the line at this index of TextLinesOf: the first line is 1.
inline long long LineNumber(size_t index) {
    return static_cast<long long>(index) + 1;
}

bool IsBlank(char c);
std::string_view Trimmed(std::string_view text);
// Whether text begins with prefix, letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The text in double quotes, cut after 40 characters ("...") so a box stays readable.
std::string Quoted(std::string_view text);

// A decimal integer with an optional sign, all of text; nullopt when it is none or its size
// passes a thousand million million, far beyond any place a reader could use.
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace life::exchange
