#include "patterns/rle_format.h"

#include "patterns/exchange_text.h"
#include "patterns/rle_items.h"
#include "toolkit/checked.h"
#include "toolkit/text_blanks.h"

namespace life {

namespace {

using exchange::startsWithNoCase;
using toolkit::trimmed;

constexpr size_t kLineLength = 70;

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
    Pattern pattern =
        readRleItems(lines.rest(), exchange::lineNumber(headerIndex + 1), heading.rule).finish();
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
