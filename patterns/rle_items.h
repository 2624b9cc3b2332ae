// The cells of an RLE file: the items after its header line, an optional run count and "b"
// or "." (dead), "o" or "A" (alive) or "$" (end of row), up to "!" or the end of the text.
// Blanks and line ends may stand anywhere between and inside items; lines that begin with "#"
// are skipped until the first item. Read in one pass over the bytes, most runs set as bits
// straight into the builder's window, several bytes at a time. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "patterns/pattern.h"

namespace life {

// text: the file from the line after the header on; it ends at its first NUL byte.
// firstLine: that line's number, for the refusals (PatternError::AtLine). rule: the header's,
// named when the cells turn out to have more than two states.
PatternBuilder readRleItems(std::string_view text, long long firstLine, const std::string& rule);

}  // namespace life
