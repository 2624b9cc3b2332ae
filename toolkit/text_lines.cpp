#include "toolkit/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "toolkit/errors.h"

namespace toolkit {

std::vector<std::string_view> splitTextLineViews(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    auto start = text.begin();
    while (start != text.end()) {
        const auto end = std::find_if(start, text.end(), lineEnd);
        lines.emplace_back(start, end);
        if (end == text.end()) break;
        start = end + 1;
        if (*end == '\r' && start != text.end() && *start == '\n') ++start;
    }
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
        const size_t wanted = std::min(sizeof buffer, maxBytes - bytes.size());
        const ssize_t count = ::read(fd, buffer, wanted);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileOpenError(fileName, systemErrorText(error));
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace toolkit
