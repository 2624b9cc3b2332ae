#include "patterns/rle_items.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "toolkit/text_blanks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace life {

namespace {

constexpr int kLongestCount = 9;  // digits; a count of a thousand million passes any field
constexpr size_t kBlockBytes = 64;

// What an item's byte is to the scan.
enum ItemKind : uint8_t { kDigitItem, kDeadItem, kAliveItem, kBlankItem, kOtherItem };

struct ItemKinds {
    ItemKind of[256];
    constexpr ItemKinds() : of() {
        for (ItemKind& kind : of) kind = kOtherItem;
        for (char c = '0'; c <= '9'; ++c) of[static_cast<unsigned char>(c)] = kDigitItem;
        of[static_cast<unsigned char>('b')] = of[static_cast<unsigned char>('.')] = kDeadItem;
        of[static_cast<unsigned char>('o')] = of[static_cast<unsigned char>('A')] = kAliveItem;
        for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'})
            of[static_cast<unsigned char>(c)] = kBlankItem;
    }
};
constexpr ItemKinds kItemKinds;

ItemKind kindOf(char c) {
    return kItemKinds.of[static_cast<unsigned char>(c)];
}

// The kinds of 64 bytes as masks, bit i for byte i, and for each byte the length of the run
// it would end as a letter (the digit before it, else 1) and whether that run is alive (all
// ones) or dead (0). The first byte's run is left to the count read before the block.
struct BlockKinds {
    uint64_t digits = 0, alive = 0, letters = 0, others = 0;
    alignas(16) uint8_t runLengths[kBlockBytes];
    alignas(16) int8_t runAlive[kBlockBytes];
};

#if defined(__SSE2__)
uint64_t maskOf(__m128i bytes, int part) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(bytes))) << (16 * part);
}

// Whether each byte lies in from ... from + count - 1.
__m128i inRange(__m128i bytes, char from, char count) {
    const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(from));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(count - 1))),
                          offset);
}

__m128i isEither(__m128i bytes, char one, char other) {
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(one)),
                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(other)));
}

BlockKinds kindsOf(const char* bytes) {
    BlockKinds kinds;
    uint64_t known = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const __m128i before =
            part == 0 ? _mm_slli_si128(v, 1)
                      : _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part - 1));
        const __m128i counted = inRange(before, '0', 10);
        const __m128i run =
            _mm_or_si128(_mm_and_si128(counted, _mm_sub_epi8(before, _mm_set1_epi8('0'))),
                         _mm_andnot_si128(counted, _mm_set1_epi8(1)));
        _mm_store_si128(reinterpret_cast<__m128i*>(kinds.runLengths + 16 * part), run);
        const __m128i digit = inRange(v, '0', 10);
        const __m128i alive = isEither(v, 'o', 'A');
        const __m128i letter = _mm_or_si128(alive, isEither(v, 'b', '.'));
        // Tab, line feed, vertical tab, form feed and carriage return are 9 ... 13.
        const __m128i blank =
            _mm_or_si128(inRange(v, '\t', 5), _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
        _mm_store_si128(reinterpret_cast<__m128i*>(kinds.runAlive + 16 * part), alive);
        kinds.digits |= maskOf(digit, part);
        kinds.alive |= maskOf(alive, part);
        kinds.letters |= maskOf(letter, part);
        known |= maskOf(_mm_or_si128(_mm_or_si128(digit, letter), blank), part);
    }
    kinds.others = ~known;
    return kinds;
}
#else
BlockKinds kindsOf(const char* bytes) {
    BlockKinds kinds;
    for (size_t i = 0; i < kBlockBytes; ++i) {
        const ItemKind kind = kindOf(bytes[i]);
        const uint64_t bit = uint64_t{1} << i;
        if (kind == kDigitItem) kinds.digits |= bit;
        if (kind == kAliveItem) kinds.alive |= bit;
        if (kind == kAliveItem || kind == kDeadItem) kinds.letters |= bit;
        if (kind == kOtherItem) kinds.others |= bit;
        const bool counted = i > 0 && kindOf(bytes[i - 1]) == kDigitItem;
        kinds.runLengths[i] = counted ? static_cast<uint8_t>(bytes[i - 1] - '0') : 1;
        kinds.runAlive[i] = kind == kAliveItem ? -1 : 0;
    }
    return kinds;
}
#endif

// The number of the line at a place of the text, counting line ends as the line cursor does:
// CR LF, a lone CR and a lone LF each end one.
long long lineNumberAt(std::string_view text, size_t place, long long firstLine) {
    long long line = firstLine;
    for (size_t i = 0; i < place; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

// The bits from .. to - 1 of a window row, across words.
void setColumns(uint64_t* words, int64_t from, int64_t to) {
    for (int64_t column = from; column < to;) {
        const int64_t word = column / 64, shift = column % 64;
        const int64_t length = std::min<int64_t>(64 - shift, to - column);
        words[word] |= (length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1) << shift;
        column += length;
    }
}

// The row under way in the builder's window, and the count read so far. The row's word at
// the place reached is kept in a register: a run costs a shift, a mask and an or, with no
// branch on its kind or length, and only a run that reaches the next word writes to memory.
struct RowRuns {
    uint64_t* words = nullptr;
    int64_t word = 0, shift = 0;
    uint64_t bits = 0;
    uint64_t count = 0;
    int digits = 0;

    // Adds a run of the given length, alive when alive is all ones, dead when it is 0. False,
    // with nothing changed, for a run that would leave the window.
    bool add(int64_t length, uint64_t alive) {
        if (shift + length < 64) {
            bits |= (((uint64_t{1} << length) - 1) & alive) << shift;
            shift += length;
            return true;
        }
        const int64_t from = word * 64 + shift, to = from + length;
        if (to > PatternBuilder::kWindowSize) return false;
        words[word] = bits;
        if (alive != 0) setColumns(words, from, to);
        word = to / 64, shift = to % 64;
        bits = words[word];
        return true;
    }

    // One byte; false, with nothing changed, for one it leaves to the byte-by-byte reading.
    // Masks in place of branches: whether a byte is a digit or a run, and of which kind,
    // follows no pattern a branch predictor could learn.
    bool take(char c) {
        const ItemKind kind = kindOf(c);
        if (kind >= kBlankItem) return kind == kBlankItem;
        const uint64_t isDigit = kind == kDigitItem;
        if (digits + static_cast<int>(isDigit) > kLongestCount) return false;
        const uint64_t digitMask = 0 - isDigit;
        const auto length = static_cast<int64_t>((digits == 0 ? uint64_t{1} : count) & ~digitMask);
        if (!add(length, 0 - static_cast<uint64_t>(kind == kAliveItem))) return false;
        count = (count * 10 + static_cast<uint64_t>(c - '0')) & digitMask;
        digits = (digits + 1) & static_cast<int>(digitMask);
        return true;
    }

    // Up to 64 bytes at once, those before the first that is neither a run nor a blank, when
    // they have the simple shape that nearly all of a busy pattern's bytes have: each count a
    // single digit right before its letter. Returns how many bytes it took, or where it
    // stopped at a run it leaves to take() (0 for bytes of any other shape), its count then
    // read as take() would have read it.
    size_t takeBlock(const char* bytes) {
        BlockKinds kinds = kindsOf(bytes);
        const auto length = static_cast<size_t>(std::countr_zero(kinds.others));
        if (length == 0) return 0;
        const uint64_t within = length == kBlockBytes ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
        kinds.digits &= within, kinds.letters &= within;
        const uint64_t counted = kinds.digits, lastBit = uint64_t{1} << (length - 1);
        if ((counted & (counted >> 1)) != 0 || (counted & ~(kinds.letters >> 1) & ~lastBit) != 0 ||
            (digits > 0 && (kinds.letters & 1) == 0))
            return 0;
        uint64_t letters = kinds.letters;
        if ((letters & 1) != 0) {
            if (!add(digits == 0 ? 1 : static_cast<int64_t>(count), 0 - (kinds.alive & 1)))
                return 0;
            letters &= letters - 1;
        }
        count = 0, digits = 0;
        for (; letters != 0; letters &= letters - 1) {
            const int i = std::countr_zero(letters);
            const int64_t run = kinds.runLengths[i];
            if (!add(run, static_cast<uint64_t>(int64_t{kinds.runAlive[i]}))) {
                const uint64_t hasCount = (counted >> (i - 1)) & 1;
                count = hasCount != 0 ? static_cast<uint64_t>(run) : 0;
                digits = static_cast<int>(hasCount);
                return static_cast<size_t>(i);
            }
        }
        if ((counted & lastBit) != 0)
            count = static_cast<uint64_t>(bytes[length - 1] - '0'), digits = 1;
        return length;
    }
};

// The items across any number of lines, up to "!" or the end of the text, in one pass over
// its bytes. Line ends are blanks between items; lines that begin with "#" are skipped until
// the first item. The runs of a row are set as bits straight into the builder's window (see
// RowRuns); the rest (row ends, the first cell, runs outside the window, errors) is taken a
// byte at a time.
class ItemReader {
public:
    ItemReader(std::string_view text, long long firstLine, const std::string& rule)
        : m_text(text), m_firstLine(firstLine), m_rule(rule) {}

    PatternBuilder read() {
        size_t at = skipLeadingComments(0);
        while (at < m_text.size()) {
            at = readRuns(at);
            if (at == m_text.size() || !readByte(at)) break;
            at = m_begun ? at + 1 : skipLeadingComments(at + 1);
        }
        return std::move(m_builder);
    }

private:
    // Before the first item a line whose first byte other than a blank is "#" is skipped.
    size_t skipLeadingComments(size_t at) {
        if (m_begun || (at > 0 && m_text[at - 1] != '\n' && m_text[at - 1] != '\r')) return at;
        const auto endsLine = [](char c) { return c == '\n' || c == '\r'; };
        size_t first = at;
        while (first < m_text.size() && kindOf(m_text[first]) == kBlankItem &&
               !endsLine(m_text[first]))
            ++first;
        if (first == m_text.size() || m_text[first] != '#') return at;
        while (first < m_text.size() && !endsLine(m_text[first]) && m_text[first] != '\0') ++first;
        return first;
    }

    // One byte, as every item is read where the runs cannot be set as bits. Returns false at
    // the end: "!" or the NUL byte that ends the text.
    bool readByte(size_t at) {
        const char c = m_text[at];
        if (const auto digit = static_cast<unsigned>(c - '0'); digit < 10) {
            if (++m_digits > kLongestCount)
                throw PatternError::AtLine(lineNumberAt(m_text, at, m_firstLine),
                                           "die Zahl ist zu groß");
            m_count = m_count * 10 + digit;
            return true;
        }
        if (toolkit::isBlank(c)) return true;
        if (c == '\0') return false;
        m_begun = true;
        const int64_t length = m_digits == 0 ? 1 : m_count;
        m_count = 0;
        m_digits = 0;
        switch (c) {
            case 'b':
            case '.':
                m_x += length;
                break;
            case 'o':
            case 'A':
                m_builder.addRun(m_x, m_y, length);
                m_x += length;
                break;
            case '$':
                m_y += length;
                m_x = 0;
                break;
            case '!':
                return false;
            default:
                refuse(c, at);
        }
        return true;
    }

    // The runs of the current row from at on while they lie in the builder's window: whole
    // blocks where they have the simple shape, else byte by byte. Returns the place of the
    // first byte it leaves to readByte.
    size_t readRuns(size_t at) {
        if (!m_begun) return at;
        const PatternBuilder::WindowRow row = m_builder.windowRow(m_y);
        if (row.words == nullptr) return at;
        const int64_t column = row.columnOfZero + m_x;
        if (column < 0 || column >= PatternBuilder::kWindowSize) return at;
        RowRuns runs{row.words,
                     column / 64,
                     column % 64,
                     row.words[column / 64],
                     static_cast<uint64_t>(m_count),
                     m_digits};
        const char* const text = m_text.data();
        for (bool taking = true; taking && at < m_text.size();) {
            if (at + kBlockBytes <= m_text.size()) {
                const size_t taken = runs.takeBlock(text + at);
                at += taken;
                if (taken == kBlockBytes) continue;
            }
            for (const size_t end = std::min(m_text.size(), at + kBlockBytes); at < end; ++at)
                if (!runs.take(text[at])) {
                    taking = false;
                    break;
                }
        }
        runs.words[runs.word] = runs.bits;
        m_count = static_cast<int64_t>(runs.count);
        m_digits = runs.digits;
        m_x = runs.word * 64 + runs.shift - row.columnOfZero;
        return at;
    }

    [[noreturn]] void refuse(char c, size_t at) const {
        // The states from 2 on, written "B" to "X" and with a prefix "p" to "y".
        if ((c >= 'B' && c <= 'X') || (c >= 'p' && c <= 'y'))
            throw PatternError::MoreStates(m_rule);
        throw PatternError::AtLine(lineNumberAt(m_text, at, m_firstLine), unexpectedCharacter(c));
    }

    std::string_view m_text;
    long long m_firstLine;
    const std::string& m_rule;
    PatternBuilder m_builder;
    int64_t m_x = 0, m_y = 0, m_count = 0;
    int m_digits = 0;
    bool m_begun = false;
};

}  // namespace

PatternBuilder readRleItems(std::string_view text, long long firstLine, const std::string& rule) {
    return ItemReader(text, firstLine, rule).read();
}

}  // namespace life
