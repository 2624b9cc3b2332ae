// A pattern file read once for an Open: its size is checked against the limit and its bytes
// are read whole, once, never past the limit whatever size the file reports; the detection and the
// reader both work on those bytes. A file that cannot be read keeps the reason, and raises it where
// the reader would have met it: a file above the limit before any reader clears the field, one that
// cannot be opened when its bytes are wanted. Qt-free.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "patterns/pattern_format.h"

namespace life {

class PatternFile {
public:
    // Reads the file; raises only when memory runs out. The memory of the bytes is that of the
    // last file read on the thread, where it was not too large to keep: a file opened after
    // another costs no fresh pages (about 45 µs for 120 kB on a virtual machine).
    explicit PatternFile(std::string path);
    ~PatternFile();
    PatternFile(const PatternFile&) = delete;
    PatternFile& operator=(const PatternFile&) = delete;

    const std::string& path() const { return m_path; }
    // Raises PatternFileTooLargeError for a file above the limit.
    void checkSize() const;
    // The whole file. Raises PatternFileTooLargeError or toolkit::FileOpenError.
    std::string_view bytes() const;
    // What the file is written in (detectPatternFormat), raising as bytes() does.
    DetectedFormat format() const;

private:
    std::string m_path;
    std::string m_bytes;
    std::exception_ptr m_tooLarge;
    std::exception_ptr m_unreadable;
};

}  // namespace life
