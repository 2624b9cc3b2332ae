#include "patterns/rle_format.h"

#include <algorithm>

#include "patterns/exchange_text.h"
#include "toolkit/checked.h"
#include "toolkit/text_blanks.h"

namespace life {

namespace {

using exchange::startsWithNoCase;
using toolkit::trimmed;

constexpr size_t kLineLength = 70;
constexpr int kLongestCount = 9;  // digits; a count of a thousand million passes any field

// One leading "#" line: the name, a comment or the rule. "#r" is the rule, while "#R", like
// "#P", gives a position, which is not used.
void readHeaderLine(const exchange::HeaderLine& line, Pattern& pattern) {
    if (line.is('N'))
        pattern.name = line.text;
    else if (line.letter == 'r')
        pattern.rule = line.text;
    else if (line.is('O'))
        addAuthor(pattern, line.text);
    else if (line.is('C'))
        pattern.comments.emplace_back(line.text);
}

// "x = W, y = H" with an optional "rule = ..."; only the rule is used.
void readHeader(std::string_view line, long long lineNumber, Pattern& pattern) {
    bool hasX = false;
    for (size_t from = 0; from <= line.size();) {
        size_t comma = line.find(',', from);
        if (comma == std::string_view::npos) comma = line.size();
        const size_t fieldStart = from;
        const std::string_view field = line.substr(fieldStart, comma - fieldStart);
        from = comma + 1;
        const size_t equals = field.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(field.substr(0, equals));
        const std::string_view value = trimmed(field.substr(equals + 1));
        if (key == "x" || key == "y") {
            const auto size = exchange::parseInteger(value);
            if (!size || *size < 0)
                throw PatternError::AtLine(
                    lineNumber, "die Größe " + exchange::quoted(value) + " ist keine Zahl");
            hasX = hasX || key == "x";
        } else if (key == "rule") {
            // The rule is the header's last field and may hold commas itself, as in the
            // bounded-grid suffix ":T48,48".
            pattern.rule = trimmed(line.substr(fieldStart + equals + 1));
            break;
        }
    }
    if (!hasX) throw PatternError::AtLine(lineNumber, "die Kopfzeile \"x = ..., y = ...\" fehlt");
}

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

// The number of the line at a place of the text, counting line ends as the line cursor does:
// CR LF, a lone CR and a lone LF each end one.
long long lineNumberAt(std::string_view text, size_t place, long long firstLine) {
    long long line = firstLine;
    for (size_t i = 0; i < place; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

// The items after the header, across any number of lines, up to "!" or the end of the text,
// in one pass over its bytes. Line ends are blanks between items; lines that begin with "#"
// are skipped until the first item. The runs of a row are set as bits straight into the
// builder's window, a machine word at a time; the rest (row ends, the first cell, runs
// outside the window, errors) is taken a byte at a time.
class ItemReader {
public:
    // rule: the header's, named when the cells turn out to have more than two states.
    // firstLine: the number of the text's first line.
    ItemReader(std::string_view text, long long firstLine, std::string rule)
        : m_text(text), m_firstLine(firstLine), m_rule(std::move(rule)) {}

    void read() {
        size_t at = skipLeadingComments(0);
        while (at < m_text.size()) {
            at = readRuns(at);
            if (at == m_text.size() || !readByte(at)) return;
            at = m_begun ? at + 1 : skipLeadingComments(at + 1);
        }
    }
    PatternBuilder& builder() { return m_builder; }

private:
    // Before the first item a line whose first byte other than a blank is "#" is skipped.
    size_t skipLeadingComments(size_t at) {
        if (m_begun || (at > 0 && m_text[at - 1] != '\n' && m_text[at - 1] != '\r')) return at;
        size_t first = at;
        while (first < m_text.size() &&
               kItemKinds.of[static_cast<unsigned char>(m_text[first])] == kBlankItem &&
               m_text[first] != '\n' && m_text[first] != '\r')
            ++first;
        if (first == m_text.size() || m_text[first] != '#') return at;
        while (first < m_text.size() && m_text[first] != '\n' && m_text[first] != '\r' &&
               m_text[first] != '\0')
            ++first;
        return first;
    }

    // One byte, as every item was read before the runs were set as bits. Returns false at the
    // end: "!" or the NUL byte that ends the text.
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

    // The runs of the current row from at on while they lie in the builder's window; returns
    // the place of the first byte it leaves to readByte. Between runs the row's word under way
    // is kept in a register: a run costs a shift, a mask and an or, with no branch on its
    // kind or length, and only a run that reaches the next word writes to memory.
    size_t readRuns(size_t at) {
        if (!m_begun) return at;
        const PatternBuilder::WindowRow row = m_builder.windowRow(m_y);
        if (row.words == nullptr) return at;
        const int64_t column = row.columnOfZero + m_x;
        if (column < 0 || column >= PatternBuilder::kWindowSize) return at;
        uint64_t* const words = row.words;
        int64_t word = column / 64, shift = column % 64;
        uint64_t bits = words[word];
        int64_t count = m_count;
        int digits = m_digits;
        for (; at < m_text.size(); ++at) {
            const auto c = static_cast<unsigned char>(m_text[at]);
            const ItemKind kind = kItemKinds.of[c];
            if (kind >= kBlankItem) {
                if (kind == kBlankItem) continue;
                break;
            }
            const bool digit = kind == kDigitItem;
            if (digit && digits == kLongestCount) break;
            const int64_t length = digit ? 0 : digits == 0 ? 1 : count;
            const uint64_t alive = kind == kAliveItem ? ~uint64_t{0} : 0;
            if (shift + length < 64) {
                bits |= (((uint64_t{1} << length) - 1) & alive) << shift;
                shift += length;
            } else {
                const int64_t from = word * 64 + shift, to = from + length;
                if (to > PatternBuilder::kWindowSize) break;
                words[word] = bits;
                if (alive != 0) setColumns(words, from, to);
                word = to / 64, shift = to % 64;
                bits = words[word];
            }
            count = digit ? count * 10 + (c - '0') : 0;
            digits = digit ? digits + 1 : 0;
        }
        words[word] = bits;
        m_count = count;
        m_digits = digits;
        m_x = word * 64 + shift - row.columnOfZero;
        return at;
    }

    // The bits from .. to - 1 of a window row, across words.
    static void setColumns(uint64_t* words, int64_t from, int64_t to) {
        for (int64_t column = from; column < to;) {
            const int64_t word = column / 64, shift = column % 64;
            const int64_t length = std::min<int64_t>(64 - shift, to - column);
            words[word] |= (length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1) << shift;
            column += length;
        }
    }

    [[noreturn]] void refuse(char c, size_t at) const {
        // The states from 2 on, written "B" to "X" and with a prefix "p" to "y".
        if ((c >= 'B' && c <= 'X') || (c >= 'p' && c <= 'y'))
            throw PatternError::MoreStates(m_rule);
        throw PatternError::AtLine(lineNumberAt(m_text, at, m_firstLine), unexpectedCharacter(c));
    }

    std::string_view m_text;
    long long m_firstLine;
    std::string m_rule;
    PatternBuilder m_builder;
    int64_t m_x = 0, m_y = 0, m_count = 0;
    int m_digits = 0;
    bool m_begun = false;
};

}  // namespace

Pattern readRle(std::string_view bytes) {
    toolkit::TextLineCursor lines = exchange::linesOf(bytes);
    Pattern heading;
    std::optional<std::string_view> line;
    while ((line = lines.next())) {
        if (trimmed(*line).empty()) continue;
        const std::optional<exchange::HeaderLine> header = exchange::headerLineOf(trimmed(*line));
        if (!header) break;
        readHeaderLine(*header, heading);
    }
    const size_t headerIndex = line ? exchange::lineIndexOf(lines) : lines.taken();
    if (!line || !startsWithNoCase(trimmed(*line), "x"))
        throw PatternError::AtLine(exchange::lineNumber(headerIndex),
                                   "die Kopfzeile \"x = ..., y = ...\" fehlt");
    readHeader(*line, exchange::lineNumber(headerIndex), heading);
    ItemReader items(lines.rest(), exchange::lineNumber(headerIndex + 1), heading.rule);
    items.read();
    Pattern pattern = items.builder().finish();
    pattern.rule = std::move(heading.rule);
    pattern.name = std::move(heading.name);
    pattern.author = std::move(heading.author);
    pattern.comments = std::move(heading.comments);
    return pattern;
}

namespace {

// Appends the items of one row, left of its last live cell.
void appendRowItems(std::vector<std::string>& items, const WorldGrid& world, int y, int left,
                    int right) {
    int x = left;
    while (x <= right) {
        const bool alive = world.at(x, y) == kAlive;
        int end = x;
        while (end <= right && (world.at(end, y) == kAlive) == alive) ++end;
        if (!alive && end > right) break;
        const int length = end - x;
        items.push_back((length > 1 ? toolkit::intToStr(length) : "") + (alive ? 'o' : 'b'));
        x = end;
    }
}

bool rowHasLife(const WorldGrid& world, int y, int left, int right) {
    for (int x = left; x <= right; ++x)
        if (world.at(x, y) == kAlive) return true;
    return false;
}

std::vector<std::string> cellItems(const WorldGrid& world, const PatternBounds& bounds) {
    const auto [left, top, right, bottom] = bounds;
    std::vector<std::string> items;
    int lastRow = top;
    for (int y = top; y <= bottom; ++y) {
        if (!rowHasLife(world, y, left, right)) continue;
        if (y > lastRow) {
            const int ends = y - lastRow;
            items.push_back((ends > 1 ? toolkit::intToStr(ends) : "") + '$');
        }
        appendRowItems(items, world, y, left, right);
        lastRow = y;
    }
    items.emplace_back("!");
    return items;
}

}  // namespace

std::string fieldGridSuffix() {
    const std::string size = toolkit::intToStr(kFieldSize);
    return ":T" + size + "," + size;
}

namespace {

bool isGenerationLine(std::string_view comment) {
    constexpr std::string_view kPrefix = "Generation ";
    if (!comment.starts_with(kPrefix) || comment.size() == kPrefix.size()) return false;
    return comment.substr(kPrefix.size()).find_first_not_of("0123456789") == std::string::npos;
}

// A comment this writer writes itself, read back from an earlier file of it: the new line
// takes its place, so a file saved again and again holds each once.
bool writtenAnew(const std::string& comment, const RleHeading& heading) {
    return (heading.generation && isGenerationLine(comment)) ||
           (!heading.note.empty() && comment == heading.note);
}

toolkit::TextLines headingLines(const RleHeading& heading) {
    toolkit::TextLines lines{heading.name.empty() ? "#N" : "#N " + heading.name};
    if (!heading.author.empty()) lines.push_back("#O " + heading.author);
    for (const std::string& comment : heading.comments)
        if (!writtenAnew(comment, heading))
            lines.push_back(comment.empty() ? "#C" : "#C " + comment);
    if (heading.generation)
        lines.push_back("#C Generation " + toolkit::intToStr(*heading.generation));
    if (!heading.note.empty()) lines.push_back("#C " + heading.note);
    return lines;
}

}  // namespace

toolkit::TextLines rleLines(const WorldGrid& world, const RleHeading& heading) {
    toolkit::TextLines lines = headingLines(heading);
    const PatternBounds bounds = FindPatternBounds(world);
    const int width = bounds.empty() ? 0 : bounds.right - bounds.left + 1;
    const int height = bounds.empty() ? 0 : bounds.bottom - bounds.top + 1;
    lines.push_back("x = " + toolkit::intToStr(width) + ", y = " + toolkit::intToStr(height) +
                    ", rule = " + heading.rule + fieldGridSuffix());
    const std::vector<std::string> items =
        bounds.empty() ? std::vector<std::string>{"!"} : cellItems(world, bounds);
    std::string line;
    for (const std::string& item : items) {
        if (line.size() + item.size() > kLineLength) lines.push_back(std::move(line)), line.clear();
        line += item;
    }
    lines.push_back(std::move(line));
    return lines;
}

void writeRleFile(const std::string& fileName, const WorldGrid& world, const RleHeading& heading) {
    toolkit::saveTextLines(fileName, rleLines(world, heading));
}

}  // namespace life
