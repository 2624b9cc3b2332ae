// The three pattern formats and the names derived from a chosen path: the base path that Save
// writes under and the pattern name that Open shows in the title. Paths are byte strings in the
// file system's encoding; the folder separator is "/". Qt-free.
#pragma once

#include <string>
#include <string_view>

namespace life {

// In the order of the file dialogs' filters.
enum class PatternFormat { Lif, Cells, RunLength };

// ".lif", ".cells" or ".l".
std::string_view FileExtension(PatternFormat format);

// The text after the last "/" (the whole path when it has none).
std::string_view FileNamePart(std::string_view path);

// The path with its file-name part cut before the first "."; folders keep their dots, and a
// file-name part without "." stays whole.
std::string SaveBasePath(std::string_view chosenPath);

// The file-name part up to its first "."; the whole file-name part when it has none.
std::string PatternNameOf(std::string_view chosenPath);

}  // namespace life
