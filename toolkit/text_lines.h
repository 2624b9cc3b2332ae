// The list of text lines that loads and saves whole text files. Lines are byte strings (8-bit
// text, no conversion). Writing puts CR LF after every line, the last one included. Reading
// splits at CR LF, at a lone CR and at a lone LF; a line end at the very end starts no further
// line, two line ends in a row enclose an empty line, and a NUL byte ends the text. Qt-free.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/save_file.h"

namespace toolkit {

using TextLines = std::vector<std::string>;

// The lines of a text one at a time, as views into it, split as splitTextLines splits them. It
// holds nothing but its place, so a text of millions of short lines costs no memory beyond
// itself; a copy goes on from the same place.
class TextLineCursor {
public:
    // The NUL byte that ends the text is found on the way, so the text is read once.
    explicit TextLineCursor(std::string_view text) : m_rest(text) {}

    // The next line, or nullopt once every line has been taken.
    std::optional<std::string_view> next();
    // How many lines next() has returned.
    size_t taken() const { return m_taken; }
    // The text from the next line on, for a reader that takes it byte by byte itself; it may
    // hold the NUL byte that ends it and what follows that.
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;  // a line begins here while it is neither empty nor a NUL byte
    size_t m_taken = 0;
};

TextLines splitTextLines(std::string_view text);
// The same lines as views into text, for readers that only scan them.
std::vector<std::string_view> splitTextLineViews(std::string_view text);
std::string joinTextLines(const TextLines& lines);

// Reads the file, or its first maxBytes bytes; raises FileOpenError when it cannot be opened
// or read, and for anything but a regular file (a device or pipe would never end).
std::string readFileBytes(const std::string& fileName,
                          size_t maxBytes = std::numeric_limits<size_t>::max());
// The same into bytes, whose memory is used again as far as it reaches: a buffer kept from one
// read to the next costs no fresh pages. What bytes held before is gone even when it raises.
void readFileBytesInto(const std::string& fileName, size_t maxBytes, std::string& bytes);

inline TextLines loadTextLines(const std::string& fileName) {
    return splitTextLines(readFileBytes(fileName));
}
// Saved through the one save routine.
inline void saveTextLines(const std::string& fileName, const TextLines& lines) {
    writeFileBytes(fileName, joinTextLines(lines));
}

}  // namespace toolkit
