// The RLE reader's items against a plain reading of them, one byte at a time: the reader sets
// most runs as bits a machine word at a time and must give exactly the cells, sizes and
// refusals of the plain reading, whatever the runs' lengths, places and the blanks, line ends
// and comments between them.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "patterns/rle_format.h"
#include "tests/patterns/pattern_test_support.h"
#include "toolkit/text_blanks.h"

namespace life {
namespace {

using testing::CellSet;
using testing::cellsOf;

// The items read plainly: the cells as absolute places, or nullopt where the reader refuses
// (a digit too many or a byte that is no item).
std::optional<CellSet> plainCells(std::string_view body) {
    CellSet cells;
    long long x = 0, y = 0, count = 0;
    int digits = 0;
    bool begun = false, lineStart = true;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (lineStart && !begun) {
            const size_t first = body.find_first_not_of(" \t\f\v", i);
            if (first != std::string_view::npos && body[first] == '#') {
                i = body.find_first_of("\r\n", first);
                if (i == std::string_view::npos) break;
                --i;
                continue;
            }
        }
        lineStart = c == '\r' || c == '\n';
        if (c >= '0' && c <= '9') {
            if (++digits > 9) return std::nullopt;
            count = count * 10 + (c - '0');
            continue;
        }
        if (toolkit::isBlank(c)) continue;
        if (c == '\0') break;
        begun = true;
        const long long length = digits == 0 ? 1 : count;
        count = 0, digits = 0;
        if (c == 'b' || c == '.') {
            x += length;
        } else if (c == 'o' || c == 'A') {
            for (long long k = 0; k < length; ++k)
                cells.insert({static_cast<int>(x + k), static_cast<int>(y)});
            x += length;
        } else if (c == '$') {
            y += length, x = 0;
        } else if (c == '!') {
            break;
        } else {
            return std::nullopt;
        }
    }
    return cells;
}

// Random items of every kind the reader tells apart: short and long runs, runs across words
// and up to the edge of the field, rows ended by several "$" or by "0$" (which runs over the
// row again), counts of 0, blanks and line ends of every kind even inside an item, and comment
// lines before the first item. A busy body is mostly what a soup is written as, long rows of
// runs with counts of one digit, the odd item of another shape among them.
std::string randomBody(std::mt19937& random, bool busy) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const char* const kBreaks[] = {" ", "\t", "\n", "\r\n", "\r", "\f"};
    std::string body;
    if (pick(3) == 0) body += "#C before the cells\n  #also\n";
    const int items = 1 + pick(busy ? 3000 : 400);
    for (int i = 0; i < items; ++i) {
        const int kind = busy ? (pick(150) == 0 ? 19 : pick(17)) : pick(20);
        const int size = busy ? (pick(100) == 0 ? 2 + pick(3) : pick(2)) : pick(6);
        const int count = size == 1                   ? 1 + pick(9)
                          : size == 2                 ? pick(70)
                          : size == 3                 ? pick(200)
                          : size == 4 && pick(4) == 0 ? 0
                                                      : -1;
        if (count >= 0) body.append(std::to_string(count));
        if (count >= 0 && pick(busy ? 300 : 30) == 0) body += kBreaks[pick(6)];
        body += kind < 8 ? 'o' : kind < 15 ? 'b' : kind == 15 ? '.' : kind == 16 ? 'A' : '$';
        if (pick(busy ? 40 : 25) == 0) body += kBreaks[pick(6)];
    }
    if (pick(2) == 0) body += '!';
    return body;
}

TEST(RleItems, GiveTheCellsOfAPlainReading) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string body = randomBody(random, round % 2 == 0);
        SCOPED_TRACE(body);
        const std::optional<CellSet> expected = plainCells(body);
        ASSERT_TRUE(expected.has_value());
        std::string file = "x = 0, y = 0\n";
        file.append(body);
        const CellSet normalisedExpected = testing::normalised(*expected);
        int width = 0, height = 0;
        for (auto [x, y] : normalisedExpected)
            width = std::max(width, x + 1), height = std::max(height, y + 1);
        if (width > kFieldSize || height > kFieldSize) {
            EXPECT_THROW(readRle(file), PatternError);
            continue;
        }
        const Pattern pattern = readRle(file);
        EXPECT_EQ(cellsOf(pattern), normalisedExpected);
        EXPECT_EQ(pattern.width, width);
        EXPECT_EQ(pattern.height, height);
    }
}

CellSet rowOf(int left, int length, int y) {
    CellSet cells;
    for (int x = left; x < left + length; ++x) cells.insert({x, y});
    return cells;
}

// Runs at the far edges of what fits: the first cell at x = 500, then a run ending a field's
// width less one to its right, or beginning as far to its left (the first and the last column
// of the builder's window); one column further is refused with the whole span.
TEST(RleItems, RunsAtTheEdgesOfTheFieldsSpan) {
    CellSet right = rowOf(335, 65, 1);
    right.insert({0, 0});
    EXPECT_EQ(cellsOf(readRle("x = 0, y = 0\n500bo$835b65o!")), right);
    CellSet left = rowOf(0, 65, 1);
    left.insert({399, 0});
    EXPECT_EQ(cellsOf(readRle("x = 0, y = 0\n500bo$101b65o!")), left);
    for (const char* beyond : {"x = 0, y = 0\n500bo$100bo!", "x = 0, y = 0\n500bo$836b65o!"}) {
        SCOPED_TRACE(beyond);
        try {
            readRle(beyond);
            ADD_FAILURE() << "a span of 401 columns was read";
        } catch (const PatternError& error) {
            EXPECT_TRUE(error.isTooLarge());
            EXPECT_STREQ(error.what(),
                         "Das Muster ist 401 × 2 Zellen groß; das Feld hat 400 × 400 Zellen. Es "
                         "wurde nicht geladen.");
        }
    }
}

// A refusal names the line the byte stands on, whichever line ends the file uses.
TEST(RleItems, RefusalsNameTheirLine) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"x = 1, y = 1\r\n2o$\r\n\r\n3o%!",
         "Zeile 4: unerwartetes Zeichen '%'. Das Muster wurde nicht geladen."},
        {"x = 1, y = 1\r2o$\r\r3o\r\n4o#!",
         "Zeile 5: unerwartetes Zeichen '#'. Das Muster wurde nicht geladen."},
        {"#C a\r\nx = 1, y = 1\nbo$\n12345\n67890o!",
         "Zeile 5: die Zahl ist zu groß. Das Muster wurde nicht geladen."},
        {"x = 1, y = 1\n3o$2bo\n#C not before the first item\n",
         "Zeile 3: unerwartetes Zeichen '#'. Das Muster wurde nicht geladen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        try {
            readRle(c.bytes);
            ADD_FAILURE() << "read without a complaint";
        } catch (const PatternError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The text ends at its first NUL byte, in the header's lines as among the items.
TEST(RleItems, ANulByteEndsTheText) {
    using namespace std::string_literals;
    EXPECT_EQ(cellsOf(readRle("x = 1, y = 1\n2o$o\0%%%!"s)), (CellSet{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(readRle("x = 1, y = 1\0\no!"s).width, 0);
}

}  // namespace
}  // namespace life
