#include "patterns/pattern_format.h"

#include <algorithm>
#include <optional>

#include "patterns/exchange_text.h"
#include "patterns/gzip_stream.h"
#include "patterns/life_text_formats.h"
#include "patterns/macrocell_format.h"
#include "patterns/rle_format.h"
#include "toolkit/text_blanks.h"

namespace life {

namespace {

using exchange::startsWithNoCase;
using toolkit::trimmed;

constexpr uint64_t kSmallestBitImage = 20000, kLargestBitImage = 20003;

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           startsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool holdsControlByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

bool isRleHeader(std::string_view line) {
    line = trimmed(line);
    if (!startsWithNoCase(line, "x")) return false;
    return trimmed(line.substr(1)).starts_with('=');
}

// Visits the head's lines one at a time while visit returns true, leaving out the last of a
// head that was cut short, which may be incomplete (unless it is the only one). The head is
// read only as far as the detection needs.
template <class Visit>
void forEachHeadLine(std::string_view head, Visit&& visit) {
    const bool cutShort = head.size() >= kDetectionBytes;
    toolkit::TextLineCursor lines = exchange::linesOf(head);
    std::optional<std::string_view> line = lines.next();
    for (bool first = true; line; first = false) {
        const std::optional<std::string_view> following = lines.next();
        if (!following && cutShort && !first) return;
        if (!visit(*line)) return;
        line = following;
    }
}

std::optional<std::string_view> firstLine(std::string_view head) {
    std::optional<std::string_view> first;
    forEachHeadLine(head, [&](std::string_view line) {
        first = line;
        return false;
    });
    return first;
}

bool isOwnL(std::optional<std::string_view> first, std::string_view fileName) {
    if (!endsWithNoCase(fileName, ".l") || !first) return false;
    if (first->starts_with('!')) return true;
    return isRleHeader(*first) && std::count(first->begin(), first->end(), ',') < 2;
}

bool hasRleHeader(std::string_view head) {
    bool header = false;
    forEachHeadLine(head, [&](std::string_view line) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.starts_with('#')) return true;
        header = isRleHeader(text);
        return false;
    });
    return header;
}

bool isPlaintext(std::string_view head, std::optional<std::string_view> first) {
    if (!first) return false;
    if (first->starts_with('!')) return true;
    const auto pictureCharacter = [](char c) {
        return c == '.' || c == 'O' || c == '*' || c == ' ' || c == '\t';
    };
    bool picture = true;
    forEachHeadLine(head, [&](std::string_view line) {
        picture = std::all_of(line.begin(), line.end(), pictureCharacter);
        return picture;
    });
    return picture;
}

PatternFormat textFormat(std::string_view head, std::string_view fileName) {
    if (startsWithNoCase(head, "[M2]")) return PatternFormat::Macrocell;
    if (startsWithNoCase(head, "#Life 1.05")) return PatternFormat::Life105;
    if (startsWithNoCase(head, "#Life 1.06")) return PatternFormat::Life106;
    const std::optional<std::string_view> first = firstLine(head);
    if (isOwnL(first, fileName)) return PatternFormat::OwnL;
    if (hasRleHeader(head) || endsWithNoCase(fileName, ".rle")) return PatternFormat::Rle;
    if (isPlaintext(head, first)) return PatternFormat::Plaintext;
    return PatternFormat::Unknown;
}

std::string_view withoutGzipSuffix(std::string_view fileName) {
    return endsWithNoCase(fileName, ".gz") ? fileName.substr(0, fileName.size() - 3) : fileName;
}

}  // namespace

DetectedFormat detectPatternFormat(std::string_view head, uint64_t fileSize,
                                   std::string_view fileName) {
    head = head.substr(0, std::min(head.size(), kDetectionBytes));
    if (isGzip(head)) {
        const std::string content = gunzipHead(head, kDetectionBytes);
        const PatternFormat inner = textFormat(content, withoutGzipSuffix(fileName));
        return {isExchangeFormat(inner) ? inner : PatternFormat::Unknown, true};
    }
    if (fileSize >= kSmallestBitImage && fileSize <= kLargestBitImage && holdsControlByte(head))
        return {PatternFormat::OwnBitImage, false};
    return {textFormat(head, fileName), false};
}

std::string formatDisplayName(const DetectedFormat& detected) {
    std::string name;
    switch (detected.format) {
        case PatternFormat::Rle:
            name = "RLE";
            break;
        case PatternFormat::Plaintext:
            name = "Plaintext";
            break;
        case PatternFormat::Life105:
            name = "Life 1.05";
            break;
        case PatternFormat::Life106:
            name = "Life 1.06";
            break;
        case PatternFormat::Macrocell:
            name = "Macrocell";
            break;
        case PatternFormat::OwnBitImage:
            name = "Bitbild (.lif)";
            break;
        case PatternFormat::OwnL:
            name = "Lauflänge (.l)";
            break;
        case PatternFormat::Unknown:
            name = "unbekannt";
            break;
    }
    return detected.gzipped ? name + " (gzip)" : name;
}

bool isExchangeFormat(PatternFormat format) {
    return format != PatternFormat::Unknown && format != PatternFormat::OwnBitImage &&
           format != PatternFormat::OwnL;
}

Pattern readExchangeFormat(std::string_view bytes, PatternFormat format) {
    switch (format) {
        case PatternFormat::Rle:
            return readRle(bytes);
        case PatternFormat::Plaintext:
            return readPlaintext(bytes);
        case PatternFormat::Life105:
            return readLife105(bytes);
        case PatternFormat::Life106:
            return readLife106(bytes);
        case PatternFormat::Macrocell:
            return readMacrocell(bytes);
        default:
            break;
    }
    throw PatternError::Refused("Die Datei ist in keinem bekannten Musterformat geschrieben.");
}

Pattern readExchangePattern(std::string_view bytes, std::string_view fileName) {
    const DetectedFormat detected = detectPatternFormat(bytes, bytes.size(), fileName);
    if (!detected.gzipped) return readExchangeFormat(bytes, detected.format);
    const std::string content = gunzip(bytes);
    return readExchangeFormat(content, detected.format);
}

}  // namespace life
