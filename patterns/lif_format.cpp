#include "patterns/lif_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "toolkit/errors.h"
#include "toolkit/text_lines.h"

namespace life {

void WriteLifFile(const std::string& fileName, const PackedWorld& snapshot) {
    std::array<uint8_t, kPackedBytes> bytes;
    WriteSnapshotBytes(snapshot, bytes.data());
    toolkit::writeFileBytes(
        fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

// Reads up to buffer.size() bytes; returns how many the file held.
size_t readPrefix(const std::string& fileName, std::array<char, kPackedBytes>& buffer) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw toolkit::FileOpenError(fileName, toolkit::systemErrorText(errno));
    size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            const int error = errno;
            ::close(fd);
            throw toolkit::FileOpenError(fileName, toolkit::systemErrorText(error));
        }
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    ::close(fd);
    return filled;
}

}  // namespace

PackedWorld ReadLifFile(const std::string& fileName) {
    std::array<char, kPackedBytes> buffer;
    const size_t length = readPrefix(fileName, buffer);
    return ReadSnapshotBytes(std::string_view(buffer.data(), length));
}

}  // namespace life
