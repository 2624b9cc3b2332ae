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

// The lines of a file one at a time (see toolkit::TextLineCursor), so that reading costs no
// memory per line.
toolkit::TextLineCursor linesOf(std::string_view bytes);

// The index of the line a cursor gave last, counting from 0.
inline size_t lineIndexOf(const toolkit::TextLineCursor& lines) {
    return lines.taken() - 1;
}

// Comment lines are kept up to this many; a file of millions of them would otherwise cost
// many times its size.
inline constexpr size_t kMostComments = 10000;
void addComment(std::vector<std::string>& comments, std::string_view text);

// The number a user sees for the line at this index: the first line is 1.
inline long long lineNumber(size_t index) {
    return static_cast<long long>(index) + 1;
}

// Whether text begins with prefix, letters compared without case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// A header line "#X text" as every text format writes it: the letter X as written (a blank,
// or '\0' for a bare "#") and the text after it without its surrounding blanks. What a letter
// means is the format's; letters are compared without case, as the formats are read.
struct HeaderLine {
    char letter = '\0';
    std::string_view text;

    bool is(char letterInEitherCase) const;
};
// The header line of a line beginning with "#"; nullopt for any other line.
std::optional<HeaderLine> headerLineOf(std::string_view line);

// The text in double quotes, cut after 40 characters ("...") so a box stays readable.
std::string quoted(std::string_view text);

// A decimal integer with an optional sign, all of text; nullopt when it is none or its size
// passes a thousand million million, far beyond any place a reader could use.
std::optional<int64_t> parseInteger(std::string_view text);

}  // namespace life::exchange
