// The list of text lines that loads and saves whole text files. Lines are byte strings (8-bit
// text, no conversion). Writing puts CR LF after every line, the last one included. Reading
// splits at CR LF, at a lone CR and at a lone LF; a line end at the very end starts no further
// line, two line ends in a row enclose an empty line, and a NUL byte ends the text. Qt-free.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

using TextLines = std::vector<std::string>;

TextLines splitTextLines(std::string_view text);
// The same lines as views into text, for readers that only scan them.
std::vector<std::string_view> splitTextLineViews(std::string_view text);
std::string joinTextLines(const TextLines& lines);

// Reads the file, or its first maxBytes bytes; raises FileOpenError when it cannot be opened
// or read, and for anything but a regular file (a device or pipe would never end).
std::string readFileBytes(const std::string& fileName,
                          size_t maxBytes = std::numeric_limits<size_t>::max());

// Writes the whole file through a temporary beside it that replaces the file only once it is
// complete, so a failed or killed write leaves any earlier file of that name intact and no
// other file behind. A symbolic link is written through and stays; the replaced file's mode
// stays. Where only the file, not its folder, is writable, the file is rewritten in place.
// Raises FileCreateError when the file cannot be created or written.
void writeFileBytes(const std::string& fileName, std::string_view bytes);

// For tests of the routine above: beforeCommit runs once the content is written and synced,
// before it takes the file's place; unnamedTemporary false takes the way of filesystems that
// have no unnamed temporary files.
struct SaveOptions {
    std::function<void()> beforeCommit;
    bool unnamedTemporary = true;
};
void writeFileBytes(const std::string& fileName, std::string_view bytes,
                    const SaveOptions& options);

inline TextLines loadTextLines(const std::string& fileName) {
    return splitTextLines(readFileBytes(fileName));
}
inline void saveTextLines(const std::string& fileName, const TextLines& lines) {
    writeFileBytes(fileName, joinTextLines(lines));
}

}  // namespace toolkit
