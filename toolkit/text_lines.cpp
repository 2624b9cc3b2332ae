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
    // Non-blocking, so a named pipe chosen by mistake cannot hang the open itself.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw FileOpenError(fileName, systemErrorText(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileOpenError(fileName, "Das ist keine gewöhnliche Datei");
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        // Whole buffers, cut afterwards: some special files refuse reads of odd sizes.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileOpenError(fileName, systemErrorText(error));
        }
        if (count == 0) break;
        bytes.append(buffer, std::min(static_cast<size_t>(count), maxBytes - bytes.size()));
    }
    ::close(fd);
    return bytes;
}

}  // namespace toolkit
