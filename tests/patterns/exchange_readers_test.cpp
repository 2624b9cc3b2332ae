// The readers of the community's exchange formats on files in the shapes found in the wild, and
// their refusals: each malformed input with the text the user is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "patterns/gzip_stream.h"
#include "patterns/life_text_formats.h"
#include "patterns/macrocell_format.h"
#include "patterns/pattern_format.h"
#include "patterns/rle_format.h"
#include "tests/patterns/pattern_test_support.h"

namespace life {
namespace {

using testing::CellSet;
using testing::cellsOf;
using testing::fileBytes;
using testing::fixture;

Pattern readFixture(const std::string& name) {
    return readExchangePattern(fileBytes(fixture("exchange/" + name)), name);
}

// The glider as every fixture below draws it, its bounding box at (0, 0).
const CellSet kGlider{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

CellSet gliderAt(int x, int y) {
    return testing::shifted(kGlider, x, y);
}

CellSet unite(std::initializer_list<CellSet> parts) {
    CellSet all;
    for (const CellSet& part : parts) all.insert(part.begin(), part.end());
    return all;
}

struct WildCase {
    const char* file;
    int width, height;
    CellSet cells;  // empty: only the count is checked
    size_t count;
    const char* rule;
    const char* name;
};

class WildFiles : public ::testing::TestWithParam<WildCase> {};

TEST_P(WildFiles, ReadAsPeersReadThem) {
    const WildCase& c = GetParam();
    const Pattern pattern = readFixture(c.file);
    EXPECT_EQ(pattern.width, c.width);
    EXPECT_EQ(pattern.height, c.height);
    EXPECT_EQ(pattern.liveCount(), c.count);
    if (!c.cells.empty()) {
        EXPECT_EQ(cellsOf(pattern), c.cells);
    }
    EXPECT_EQ(pattern.rule, c.rule);
    EXPECT_EQ(pattern.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WildFiles,
    ::testing::Values(
        // #N, #O and #C lines, CR LF, an item count cut by a line end.
        WildCase{"gosper_gun.rle", 36, 9, {}, 36, "B3/S23", "Gosper glider gun"},
        WildCase{"gosper_gun.rle.gz", 36, 9, {}, 36, "B3/S23", "Gosper glider gun"},
        // BOM, CR only, "#r", a header without blanks, blanks and line ends between items,
        // "9$", text after "!".
        WildCase{"bom_cr.rle", 3, 14, unite({kGlider, gliderAt(0, 11)}), 10, "B36/S23", ""},
        // "!Name:", "*" as alive, blanks at a line's end.
        WildCase{"glider.cells", 3, 3, kGlider, 5, "", "Glider"},
        // #N and two #P blocks, the first at negative places.
        WildCase{"blocks.lif", 8, 6, unite({{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, gliderAt(5, 3)}), 9,
                 "B3/S23", ""},
        WildCase{"negative.life", 3, 3, kGlider, 5, "", ""},
        // Leaves shared by nodes of two levels.
        WildCase{"gliders.mc", 11, 27,
                 unite({kGlider, gliderAt(8, 8), gliderAt(0, 16), gliderAt(8, 24)}), 20, "B3/S23",
                 ""}),
    [](const auto& test) {
        std::string name = test.param.file;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(WildFiles, TheGunReadsAsItsOwnTextPictureDoes) {
    const Pattern rle = readFixture("gosper_gun.rle");
    const Pattern picture = readPlaintext(fileBytes(fixture("gosper_gun.cells")));
    EXPECT_EQ(cellsOf(rle), cellsOf(picture));
    EXPECT_EQ(rle.author, "Bill Gosper");
    EXPECT_EQ(rle.comments,
              (std::vector<std::string>{"A true period 30 glider gun.", "The first known gun."}));
}

// Bounded-grid suffixes hold a comma, which must not end the header's rule.
TEST(WildFiles, TheHeaderRuleKeepsItsGridSuffix) {
    EXPECT_EQ(readRle("x = 1, y = 1, rule = B3/S23:T48,48\no!").rule, "B3/S23:T48,48");
    EXPECT_EQ(readRle("x=1,y=1,rule=b3/s23\no!").rule, "b3/s23");
}

// The "#" lines before the cells, each letter in either case; in RLE alone "#r" is the rule and
// "#R" a position, and in Life 1.05 "#N" stands for the normal rules.
struct HeaderCase {
    PatternFormat format;
    const char* bytes;
    const char* rule;
    const char* name;
    std::vector<std::string> comments;
    std::string author;
};

class HeaderLines : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLines, GiveTheRuleNameAndComments) {
    const HeaderCase& c = GetParam();
    const Pattern pattern = readExchangeFormat(c.bytes, c.format);
    EXPECT_EQ(pattern.rule, c.rule);
    EXPECT_EQ(pattern.name, c.name);
    EXPECT_EQ(pattern.comments, c.comments);
    EXPECT_EQ(pattern.author, c.author);
}

INSTANTIATE_TEST_SUITE_P(
    EitherCase, HeaderLines,
    ::testing::Values(
        HeaderCase{PatternFormat::Rle,
                   "#n  Gun \n#c one\n#O two\n#o three\n#r B36/S23\n#R 5 5\n#\nx = 1, y = 1\no!",
                   "B36/S23",
                   "Gun",
                   {"one"},
                   "two, three"},
        HeaderCase{PatternFormat::Rle,
                   "#N Gun\n#C one\n#R B36/S23\nx = 1, y = 1\no!",
                   "",
                   "Gun",
                   {"one"},
                   ""},
        HeaderCase{PatternFormat::Macrocell,
                   "[M2]\n#r B36/S23\n#n Gun\n#c one\n#D two\n#O three\n*$\n",
                   "B36/S23",
                   "Gun",
                   {"one", "two"},
                   "three"},
        HeaderCase{PatternFormat::Plaintext,
                   "!Name: Gun\n!author: Bill\n!one\nO\n",
                   "",
                   "Gun",
                   {"one"},
                   "Bill"},
        HeaderCase{PatternFormat::Life105,
                   "#Life 1.05\n#d one\n#C two\n#r B36/S23\n#p 0 0\n*\n",
                   "B36/S23",
                   "",
                   {"one", "two"},
                   ""},
        HeaderCase{PatternFormat::Life105, "#Life 1.05\n#n\n*\n", "B3/S23", "", {}, ""},
        HeaderCase{PatternFormat::Life106, "#Life 1.06\n#n  one \n0 0\n", "", "", {"one"}, ""}));

struct MalformedCase {
    PatternFormat format;
    const char* bytes;
    const char* message;
};

class MalformedFiles : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFiles, AreRefusedWithTheLineAndWhatWasWrong) {
    const MalformedCase& c = GetParam();
    try {
        readExchangeFormat(c.bytes, c.format);
        ADD_FAILURE() << "read without a complaint";
    } catch (const PatternError& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

constexpr const char* kTooWide =
    "Das Muster ist 500 × 3 Zellen groß; das Feld hat 400 × 400 Zellen. Es wurde nicht geladen.";

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFiles,
    ::testing::Values(
        MalformedCase{PatternFormat::Rle, "#C x\nx = 3, y = 3\nbo$2bo$3o%!",
                      "Zeile 3: unerwartetes Zeichen '%'. Das Muster wurde nicht geladen."},
        MalformedCase{PatternFormat::Rle, "#C only comments\n",
                      "Zeile 2: die Kopfzeile \"x = ..., y = ...\" fehlt. Das Muster wurde nicht "
                      "geladen."},
        MalformedCase{PatternFormat::Rle, "bo$2bo$3o!",
                      "Zeile 1: die Kopfzeile \"x = ..., y = ...\" fehlt. Das Muster wurde nicht "
                      "geladen."},
        MalformedCase{PatternFormat::Rle, "x = three, y = 3\no!",
                      "Zeile 1: die Größe \"three\" ist keine Zahl. Das Muster wurde nicht "
                      "geladen."},
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\n\n1234567890o!",
                      "Zeile 3: die Zahl ist zu groß. Das Muster wurde nicht geladen."},
        // Cells of more than two states name the file's rule as one this program cannot run.
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\n2B!",
                      "Das Muster hat mehr als zwei Zustände. Das Muster wurde nicht geladen."},
        MalformedCase{PatternFormat::Rle, "x = 3, y = 2, rule = 345/3/6\n.A$pAD!",
                      "Die Regel 345/3/6 kann dieses Programm nicht ausführen. Das Muster wurde "
                      "nicht geladen."},
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\no\x01!",
                      "Zeile 2: unerwartetes Zeichen (Code 0x01). Das Muster wurde nicht "
                      "geladen."},
        // The span, not the header, decides; a huge run is refused without being walked.
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\n500o$o$o!", kTooWide},
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\n999999999o!",
                      "Das Muster ist 999999999 × 1 Zellen groß; das Feld hat 400 × 400 Zellen. "
                      "Es wurde nicht geladen."},
        MalformedCase{PatternFormat::Rle, "x = 1, y = 1\no400$o!",
                      "Das Muster ist 1 × 401 Zellen groß; das Feld hat 400 × 400 Zellen. Es "
                      "wurde nicht geladen."},
        MalformedCase{PatternFormat::Plaintext, "!Name: x\n.O\n.X.\n",
                      "Zeile 3: unerwartetes Zeichen 'X'. Das Muster wurde nicht geladen."},
        MalformedCase{PatternFormat::Life105, "#Life 1.05\n#P 1\n*\n",
                      "Zeile 2: nach \"#P\" fehlen zwei ganze Zahlen. Das Muster wurde nicht "
                      "geladen."},
        MalformedCase{PatternFormat::Life105, "#Life 1.05\n#P -300 0\n*\n#P 199 2\n*\n", kTooWide},
        MalformedCase{PatternFormat::Life106, "#Life 1.06\n0 0\n1 x\n",
                      "Zeile 3: \"1 x\" ist kein Zahlenpaar \"x y\". Das Muster wurde nicht "
                      "geladen."},
        MalformedCase{PatternFormat::Life106, "#Life 1.06\n-250 0\n249 1\n0 2\n", kTooWide},
        MalformedCase{PatternFormat::Macrocell, "[M2]\n.*$\n4 2 0 0 0\n",
                      "Zeile 3: der Knoten 2 fehlt oder hat nicht die Stufe 3. Das Muster wurde "
                      "nicht geladen."},
        MalformedCase{PatternFormat::Macrocell, "[M2]\n#R WireWorld\n1 0 1 0 3\n",
                      "Die Regel WireWorld kann dieses Programm nicht ausführen. Das Muster "
                      "wurde nicht geladen."},
        MalformedCase{PatternFormat::Macrocell, "[M2]\n2 0 1 0 1\n",
                      "Zeile 2: die Stufe 2 gibt es in Makrozellen mit zwei Zuständen nicht (4 "
                      "bis 60). Das Muster wurde nicht geladen."},
        MalformedCase{PatternFormat::Macrocell, "[M2]\n.........*$\n",
                      "Zeile 2: das Blatt ist größer als 8 × 8. Das Muster wurde nicht geladen."}));

TEST(HugeInputs, LargeMacrocellSpansAreRefusedFromTheTree) {
    std::string file = "[M2]\n*$\n4 1 0 0 1\n";
    for (int level = 5; level <= 60; ++level)
        file += std::to_string(level) + " " + std::to_string(level - 3) + " 0 0 " +
                std::to_string(level - 3) + "\n";
    try {
        readMacrocell(file);
        ADD_FAILURE() << "read without a complaint";
    } catch (const PatternError& error) {
        EXPECT_STREQ(error.what(),
                     "Das Muster ist 1152921504606846969 × 1152921504606846969 Zellen groß; das "
                     "Feld hat 400 × 400 Zellen. Es wurde nicht geladen.");
    }
}

TEST(HugeInputs, AGzipBombStopsAt64Megabytes) {
    const std::string bomb = fileBytes(std::string(LIFE_FUZZ_FIXTURES) + "/gzip/bomb.rle.gz");
    EXPECT_EQ(detectPatternFormat(bomb, bomb.size(), "bomb.rle.gz"),
              (DetectedFormat{PatternFormat::Rle, true}));
    try {
        readExchangePattern(bomb, "bomb.rle.gz");
        ADD_FAILURE() << "read without a complaint";
    } catch (const PatternError& error) {
        EXPECT_STREQ(error.what(),
                     "Die Datei ist entpackt größer als 64 MB. Das Muster wurde nicht geladen.");
    }
}

TEST(HugeInputs, DamagedOrCutGzipIsRefused) {
    const std::string whole = fileBytes(fixture("exchange/gosper_gun.rle.gz"));
    const char* const damaged =
        "Die gzip-Daten der Datei sind beschädigt oder unvollständig. Das Muster wurde nicht "
        "geladen.";
    for (const std::string& bytes :
         {whole.substr(0, whole.size() / 2), whole.substr(0, 10) + std::string(40, 'x')}) {
        try {
            gunzip(bytes);
            ADD_FAILURE() << "expanded without a complaint";
        } catch (const PatternError& error) {
            EXPECT_STREQ(error.what(), damaged);
        }
    }
    // Two members one after the other are one file, as gzip writes them when appending.
    EXPECT_EQ(gunzip(whole + whole), fileBytes(fixture("exchange/gosper_gun.rle")) +
                                         fileBytes(fixture("exchange/gosper_gun.rle")));
}

TEST(HugeInputs, RepeatedCellsAreFoldedAndCountedOnce) {
    std::string file = "#Life 1.06\n";
    for (int i = 0; i < 400000; ++i) file += i % 2 == 0 ? "5 5\n" : "-3 7\n";
    const Pattern pattern = readLife106(file);
    EXPECT_EQ(cellsOf(pattern), (CellSet{{8, 0}, {0, 2}}));
}

}  // namespace
}  // namespace life
