#include "toolkit/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "toolkit/errors.h"

namespace toolkit {

std::optional<std::string_view> TextLineCursor::next() {
    if (m_rest.empty() || m_rest.front() == '\0') return std::nullopt;
    size_t end = 0;
    while (end < m_rest.size() && m_rest[end] != '\n' && m_rest[end] != '\r' && m_rest[end] != '\0')
        ++end;
    const std::string_view line = m_rest.substr(0, end);
    if (end == m_rest.size() || m_rest[end] == '\0') {
        m_rest.remove_prefix(end);  // the end, or the NUL byte that ends the text
    } else {
        const bool crlf = m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
        m_rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    ++m_taken;
    return line;
}

std::vector<std::string_view> splitTextLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    TextLineCursor cursor(text);
    while (const std::optional<std::string_view> line = cursor.next()) lines.push_back(*line);
    return lines;
}

TextLines splitTextLines(std::string_view text) {
    const std::vector<std::string_view> views = splitTextLineViews(text);
    return TextLines(views.begin(), views.end());
}

std::string joinTextLines(const TextLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string readFileBytes(const std::string& fileName, size_t maxBytes) {
    std::string bytes;
    readFileBytesInto(fileName, maxBytes, bytes);
    return bytes;
}

void readFileBytesInto(const std::string& fileName, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so a named pipe chosen by mistake cannot hang the open itself.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw FileOpenError(fileName, systemErrorText(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileOpenError(fileName, "Das ist keine gewöhnliche Datei");
    }
    // Read straight into a string of the size the file reports, with one byte more that tells
    // a file grown since; whole blocks of at least 64 kB, as some special files refuse reads of
    // odd sizes, and what passes the limit is cut afterwards.
    constexpr size_t kBlock = 65536;
    const auto reported = static_cast<size_t>(std::max<off_t>(status.st_size, 0));
    bytes.resize(std::max(kBlock, std::min(maxBytes, reported + 1)));
    size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size()) bytes.resize(filled + std::max(kBlock, filled));
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileOpenError(fileName, systemErrorText(error));
        }
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    bytes.resize(std::min(filled, maxBytes));
    ::close(fd);
}

}  // namespace toolkit
