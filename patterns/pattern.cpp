#include "patterns/pattern.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

#include "core/world_grid.h"

namespace life {

namespace {

constexpr const char* kNotLoaded = " Das Muster wurde nicht geladen.";

int64_t saturatedSpan(int64_t low, int64_t high) {
    int64_t span = 0;
    if (__builtin_sub_overflow(high, low, &span) || span == INT64_MAX) return INT64_MAX;
    return span + 1;
}

}  // namespace

PatternError PatternError::AtLine(long long line, const std::string& what) {
    return PatternError("Zeile " + std::to_string(line) + ": " + what + "." + kNotLoaded);
}

PatternError PatternError::TooLarge(long long width, long long height) {
    PatternError error("Das Muster ist " + std::to_string(width) + " × " + std::to_string(height) +
                       " Zellen groß; das Feld hat " + std::to_string(kFieldSize) + " × " +
                       std::to_string(kFieldSize) + " Zellen. Es wurde nicht geladen.");
    error.m_tooLarge = true;
    return error;
}

std::string printableText(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string printable;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7F) {
            printable += c;
        } else {
            printable += "\\x";
            printable += kHex[code >> 4];
            printable += kHex[code & 15];
        }
    }
    return printable;
}

PatternError PatternError::Refused(const std::string& reason) {
    return PatternError(reason + kNotLoaded);
}

void addAuthor(Pattern& pattern, std::string_view author) {
    if (author.empty()) return;
    if (!pattern.author.empty()) pattern.author += ", ";
    pattern.author += author;
}

PatternError PatternError::MoreStates(const std::string& rule) {
    if (rule.empty()) return Refused("Das Muster hat mehr als zwei Zustände.");
    return Refused("Die Regel " + printableText(rule) + " kann dieses Programm nicht ausführen.");
}

std::string unexpectedCharacter(char c) {
    if (c > ' ' && c < 0x7F) return std::string("unerwartetes Zeichen '") + c + "'";
    static const char* const kHex = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(c);
    return std::string("unerwartetes Zeichen (Code 0x") + kHex[code >> 4] + kHex[code & 15] + ")";
}

size_t Pattern::liveCount() const {
    size_t live = 0;
    for (const uint64_t word : liveBits) live += static_cast<size_t>(std::popcount(word));
    return live;
}

std::vector<PatternCell> Pattern::cells() const {
    std::vector<PatternCell> list;
    list.reserve(liveCount());
    const size_t words = rowWords();
    for (int y = 0; y < height; ++y)
        for (size_t word = 0; word < words; ++word) {
            const auto x0 = static_cast<int>(word * 64);
            for (uint64_t bits = row(y)[word]; bits != 0; bits &= bits - 1)
                list.push_back({x0 + std::countr_zero(bits), y});
        }
    return list;
}

void Pattern::setCells(int newWidth, int newHeight, std::span<const PatternCell> live) {
    width = newWidth;
    height = newHeight;
    liveBits.assign(rowWords() * static_cast<size_t>(height), 0);
    for (const PatternCell& cell : live)
        liveBits[static_cast<size_t>(cell.y) * rowWords() + static_cast<size_t>(cell.x) / 64] |=
            uint64_t{1} << (cell.x % 64);
}

bool PatternBuilder::fitsField() const {
    return !m_any || (saturatedSpan(m_left, m_right) <= kFieldSize &&
                      saturatedSpan(m_top, m_bottom) <= kFieldSize);
}

namespace {

// The bits from..to (both included) of one word; 0 <= from <= to < 64.
uint64_t bitsBetween(int64_t from, int64_t to) {
    const uint64_t upTo = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
    return upTo & ~((uint64_t{1} << from) - 1);
}

// The window's column and row of a cell lie this far from its place relative to the first.
constexpr int64_t kFirstCellOffset = kFieldSize - 1;

// One word more than the window's rows, so that a row's last word can be read with the word
// after it.
constexpr size_t kWindowWords =
    static_cast<size_t>(PatternBuilder::kWindowSize * PatternBuilder::kRowWords + 1);

// The memory of a window given back by recycleBits, for the next builder on the thread.
std::vector<uint64_t>& spareWindow() {
    thread_local std::vector<uint64_t> spare;
    return spare;
}

}  // namespace

void PatternBuilder::recycleBits(Pattern& pattern) {
    std::vector<uint64_t> bits = std::exchange(pattern.liveBits, {});
    pattern.width = pattern.height = 0;
    if (bits.capacity() >= kWindowWords && bits.capacity() <= 2 * kWindowWords)
        spareWindow() = std::move(bits);
}

void PatternBuilder::addRun(int64_t x, int64_t y, int64_t length) {
    if (length <= 0) return;
    int64_t right = 0;
    if (__builtin_add_overflow(x, length - 1, &right)) right = INT64_MAX;
    if (!m_any) {
        m_left = x, m_right = right, m_top = y, m_bottom = y;
        m_any = true;
        m_firstX = x, m_firstY = y;
        if (m_bits.capacity() < kWindowWords) m_bits.swap(spareWindow());
        m_bits.assign(kWindowWords, 0);
    } else {
        m_left = std::min(m_left, x), m_right = std::max(m_right, right);
        m_top = std::min(m_top, y), m_bottom = std::max(m_bottom, y);
    }
    if (!fitsField()) {
        includeWindowBits();
        m_bits = {};  // the span only grows: no cell is needed any more
        return;
    }
    // Within a span that fits, every cell lies within the field's size less one of the first.
    setBits(x - m_firstX + kFirstCellOffset, y - m_firstY + kFirstCellOffset, length);
}

PatternBuilder::WindowRow PatternBuilder::windowRow(int64_t y) {
    if (m_bits.empty()) return {};
    const int64_t row = y - m_firstY + kFirstCellOffset;
    if (row < 0 || row >= kWindowSize) return {};
    m_givenFrom = std::min(m_givenFrom, row), m_givenTo = std::max(m_givenTo, row);
    return {m_bits.data() + row * kRowWords, kFirstCellOffset - m_firstX};
}

void PatternBuilder::setBits(int64_t column, int64_t row, int64_t length) {
    uint64_t* words = m_bits.data() + row * kRowWords;
    const int64_t last = column + length - 1;
    const int64_t first = column / 64, lastWord = last / 64;
    if (first == lastWord) {
        words[first] |= bitsBetween(column % 64, last % 64);
        return;
    }
    words[first] |= bitsBetween(column % 64, 63);
    for (int64_t word = first + 1; word < lastWord; ++word) words[word] = ~uint64_t{0};
    words[lastWord] |= bitsBetween(0, last % 64);
}

// Widens the span by the cells set through windowRow.
void PatternBuilder::includeWindowBits() {
    uint64_t columns[kRowWords] = {};
    int64_t top = -1, bottom = -1;
    for (int64_t row = m_givenFrom; row <= m_givenTo; ++row) {
        const uint64_t* words = m_bits.data() + row * kRowWords;
        uint64_t any = 0;
        for (int64_t word = 0; word < kRowWords; ++word)
            columns[word] |= words[word], any |= words[word];
        if (any == 0) continue;
        if (top < 0) top = row;
        bottom = row;
    }
    m_givenFrom = kWindowSize, m_givenTo = -1;
    if (top < 0) return;
    int64_t left = 0, right = 0;
    for (int64_t word = 0; word < kRowWords; ++word)
        if (columns[word] != 0) {
            left = word * 64 + std::countr_zero(columns[word]);
            break;
        }
    for (int64_t word = kRowWords - 1; word >= 0; --word)
        if (columns[word] != 0) {
            right = word * 64 + 63 - std::countl_zero(columns[word]);
            break;
        }
    const int64_t toX = m_firstX - kFirstCellOffset, toY = m_firstY - kFirstCellOffset;
    m_left = std::min(m_left, left + toX), m_right = std::max(m_right, right + toX);
    m_top = std::min(m_top, top + toY), m_bottom = std::max(m_bottom, bottom + toY);
}

// The span's rectangle of the window, each row shifted to begin at bit 0, moved to the front of
// the window itself, which the pattern then takes over: no block of its own to fault in. Each
// word goes to a place no later than the words it is made of, which are read first.
void PatternBuilder::moveCellsInto(Pattern& pattern) {
    const int64_t left = m_left - m_firstX + kFirstCellOffset;
    const int64_t top = m_top - m_firstY + kFirstCellOffset;
    const size_t words = pattern.rowWords();
    const int shift = static_cast<int>(left % 64);
    const uint64_t lastMask =
        pattern.width % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (pattern.width % 64)) - 1;
    uint64_t* const bits = m_bits.data();
    for (int y = 0; y < pattern.height; ++y) {
        const uint64_t* from = bits + (top + y) * kRowWords + left / 64;
        uint64_t* to = bits + static_cast<size_t>(y) * words;
        for (size_t word = 0; word < words; ++word)
            to[word] =
                shift == 0 ? from[word] : (from[word] >> shift) | (from[word + 1] << (64 - shift));
        to[words - 1] &= lastMask;
    }
    m_bits.resize(words * static_cast<size_t>(pattern.height));
    pattern.liveBits = std::move(m_bits);
    m_bits = {};
}

Pattern PatternBuilder::finish() {
    Pattern pattern;
    if (!m_bits.empty()) includeWindowBits();
    if (!m_any) return pattern;
    if (!fitsField())
        throw PatternError::TooLarge(saturatedSpan(m_left, m_right),
                                     saturatedSpan(m_top, m_bottom));
    pattern.width = static_cast<int>(saturatedSpan(m_left, m_right));
    pattern.height = static_cast<int>(saturatedSpan(m_top, m_bottom));
    moveCellsInto(pattern);
    return pattern;
}

}  // namespace life
