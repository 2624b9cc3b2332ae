#include "patterns/exchange_text.h"

#include <cctype>

#include "toolkit/text_blanks.h"

namespace life::exchange {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int64_t kLargestInteger = 1'000'000'000'000'000;

std::string_view withoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

}  // namespace

toolkit::TextLineCursor linesOf(std::string_view bytes) {
    return toolkit::TextLineCursor(withoutByteOrderMark(bytes));
}

void addComment(std::vector<std::string>& comments, std::string_view text) {
    if (comments.size() < kMostComments) comments.emplace_back(text);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool HeaderLine::is(char letterInEitherCase) const {
    return std::tolower(static_cast<unsigned char>(letter)) ==
           std::tolower(static_cast<unsigned char>(letterInEitherCase));
}

std::optional<HeaderLine> headerLineOf(std::string_view line) {
    if (!line.starts_with('#')) return std::nullopt;
    if (line.size() == 1) return HeaderLine{};
    return HeaderLine{line[1], toolkit::trimmed(line.substr(2))};
}

std::string quoted(std::string_view text) {
    constexpr size_t kLongest = 40;
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about a chain of + here.
    std::string inQuotes(1, '"');
    inQuotes.append(text.substr(0, kLongest));
    if (text.size() > kLongest) inQuotes.append("...");
    inQuotes.push_back('"');
    return inQuotes;
}

std::optional<int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLargestInteger) return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace life::exchange
