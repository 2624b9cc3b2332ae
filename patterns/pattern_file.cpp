#include "patterns/pattern_file.h"

#include "patterns/pattern_file_size.h"
#include "toolkit/text_lines.h"

namespace life {

namespace {

// The memory of the bytes of a file up to this size is kept for the next file read.
constexpr size_t kKeptBytes = size_t{1} << 20;

std::string& spareBytes() {
    thread_local std::string spare;
    return spare;
}

}  // namespace

PatternFile::PatternFile(std::string path) : m_path(std::move(path)) {
    try {
        checkPatternFileSize(m_path);
    } catch (const PatternFileTooLargeError&) {
        m_tooLarge = std::current_exception();
        return;
    }
    m_bytes.swap(spareBytes());
    try {
        // One byte more than the limit tells a file that does not end where its size says.
        toolkit::readFileBytesInto(m_path, kMaxPatternFileBytes + 1, m_bytes);
    } catch (const toolkit::ToolkitError&) {
        m_bytes.clear();
        m_unreadable = std::current_exception();
        return;
    }
    if (m_bytes.size() > kMaxPatternFileBytes) {
        m_bytes = std::string();
        m_tooLarge = std::make_exception_ptr(PatternFileTooLargeError());
    }
}

PatternFile::~PatternFile() {
    if (m_bytes.capacity() <= kKeptBytes) spareBytes().swap(m_bytes);
}

void PatternFile::checkSize() const {
    if (m_tooLarge) std::rethrow_exception(m_tooLarge);
}

std::string_view PatternFile::bytes() const {
    checkSize();
    if (m_unreadable) std::rethrow_exception(m_unreadable);
    return m_bytes;
}

DetectedFormat PatternFile::format() const {
    const std::string_view whole = bytes();
    return detectPatternFormat(whole.substr(0, kDetectionBytes), whole.size(), m_path);
}

}  // namespace life
