// Round trips through a peer program, bgolly from the Debian package golly: what our RLE
// writer writes, bgolly reads as the same cells; and what bgolly makes of the RLE files of its
// own pattern collection, our reader makes of them too (population and size), or refuses them
// with the size bgolly found when they are larger than the field; and the rules with
// arrangements (non-totalistic, hexagonal, von Neumann) run on the torus as bgolly runs them on
// a torus of the same size. The package is unpacked under the build folder by
// scripts/fetch_golly.sh; where it cannot be had, the tests skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>

#include "core/step.h"
#include "patterns/pattern_format.h"
#include "patterns/rle_format.h"
#include "patterns/rule_notation.h"
#include "tests/patterns/golly_support.h"
#include "tests/patterns/pattern_test_support.h"

namespace life {
namespace {

namespace fs = std::filesystem;
using testing::bgolly;
using testing::CellSet;
using testing::cellsOf;
using testing::haveGolly;
using testing::shellWords;

struct GollyView {
    bool read = false;
    long long population = 0;
    long long width = 0, height = 0;
    std::string rule;
    fs::path written;  // the pattern as bgolly writes it back as RLE
};

// Has bgolly load the file, report its population at generation 0 and write it back as RLE.
GollyView askGolly(const fs::path& file, const fs::path& scratch) {
    GollyView view;
    view.written = scratch / "golly.rle";
    fs::remove(view.written);
    const std::string output = testing::commandOutput(
        shellWords({bgolly().string(), "-m", "0", "-o", view.written.string(), file.string()}) +
        " 2>&1");
    std::smatch match;
    const std::regex population("\n0: ([0-9,]+)");
    if (!std::regex_search(output, match, population) || !fs::exists(view.written)) return view;
    std::string digits = match[1];
    std::erase(digits, ',');
    view.population = std::stoll(digits);
    const std::string back = testing::fileBytes(view.written.string());
    const std::regex header("x = ([0-9]+), y = ([0-9]+), rule = ([^\r\n]*)");
    if (!std::regex_search(back, match, header)) return view;
    view.width = std::stoll(match[1]);
    view.height = std::stoll(match[2]);
    view.rule = match[3];
    view.read = true;
    return view;
}

// The text the reader refuses the file with; empty when it reads it.
std::string refusalOf(const std::string& bytes, const std::string& fileName) {
    try {
        readExchangePattern(bytes, fileName);
    } catch (const PatternError& error) {
        return error.what();
    }
    return {};
}

class GollyRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveGolly()) GTEST_SKIP() << "golly cannot be had here";
    }
    testing::TempFolder m_folder;
};

TEST_F(GollyRoundTrip, GollyReadsWhatOurWriterWritesAsTheSameCells) {
    std::mt19937 random(7);
    for (int density : {2, 5, 50}) {
        WorldGrid world;
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y)
                world.at(x, y) = random() % static_cast<unsigned>(density) == 0 ? kAlive : kDead;
        const std::string file = m_folder.path("ours.rle");
        RleHeading heading;
        heading.name = "soup";
        heading.author = "Zufall";
        heading.comments = {"Eine Suppe.", ""};
        heading.generation = 3;
        heading.note = "note";
        heading.rule = "B36/S23";
        writeRleFile(file, world, heading);
        const GollyView golly = askGolly(file, m_folder.path(""));
        ASSERT_TRUE(golly.read);
        const CellSet ours = testing::liveCells(world);
        EXPECT_EQ(golly.population, static_cast<long long>(ours.size()));
        EXPECT_EQ(golly.rule, "B36/S23:T400,400");
        const Pattern back = readRle(testing::fileBytes(golly.written.string()));
        EXPECT_EQ(cellsOf(back), testing::normalised(ours));
    }
}

// The written rule names this field's torus, so a glider crossing both seams lives on in bgolly
// as it does here.
TEST_F(GollyRoundTrip, AGliderAcrossTheSeamsRunsInGollyAsHere) {
    const CellSet glider{{399, 398}, {0, 399}, {398, 0}, {399, 0}, {0, 0}};
    WorldGrid world = testing::gridWith(glider);
    const std::string file = m_folder.path("seam.rle");
    RleHeading heading;
    heading.rule = "B3/S23";
    writeRleFile(file, world, heading);
    constexpr int kGenerations = 40;
    RuleSets sets;
    BuildRuleSets(defaultRule(), sets);
    GenerationStep step;
    WrapBorders(world);
    for (int g = 0; g < kGenerations; ++g) step.ComputeNextGenerationAndWrap(world, sets, {});
    const CellSet ours = testing::liveCells(world);
    ASSERT_EQ(ours.size(), 5u);
    const testing::GollyRun golly = testing::runGolly(file, kGenerations, "", m_folder.path(""));
    ASSERT_TRUE(golly.ran);
    EXPECT_EQ(golly.population, 5);
    EXPECT_TRUE(testing::sameOnTorus(ours, golly.cells));
}

TEST_F(GollyRoundTrip, OurReaderReadsTheCollectionAsGollyDoes) {
    int compared = 0, refused = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LIFE_GOLLY_DIR) / "usr/share/golly/Patterns")) {
        if (entry.path().extension() != ".rle") continue;
        const GollyView golly = askGolly(entry.path(), m_folder.path(""));
        // Multi-state and other rule families are not this program's; bgolly needs rule files
        // for some of them and fails.
        if (!golly.read || !parseRuleNotation(golly.rule).runnable) continue;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = testing::fileBytes(entry.path().string());
        ASSERT_EQ(detectPatternFormat(bytes, bytes.size(), entry.path().string()).format,
                  PatternFormat::Rle);
        if (golly.width > kFieldSize || golly.height > kFieldSize) {
            EXPECT_EQ(refusalOf(bytes, entry.path().string()),
                      PatternError::TooLarge(golly.width, golly.height).what());
            ++refused;
            continue;
        }
        const Pattern ours = readExchangePattern(bytes, entry.path().string());
        EXPECT_EQ(static_cast<long long>(ours.liveCount()), golly.population);
        EXPECT_EQ(ours.width, golly.width);
        EXPECT_EQ(ours.height, golly.height);
        ++compared;
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(refused, 10);
    std::printf("compared %d patterns, %d refused as larger than the field\n", compared, refused);
}

// Whether bgolly, given the field as an RLE file of the rule on this field's torus, runs it for
// the generations to the same cells as the step does (but for where on the torus they lie).
bool runsAsInGolly(WorldGrid world, const Rule& rule, int generations, const fs::path& scratch) {
    const fs::path file = scratch / "peer.rle";
    RleHeading heading;
    heading.rule = ruleNotationText(rule);
    writeRleFile(file.string(), world, heading);
    const testing::GollyRun golly = testing::runGolly(file, generations, "", scratch);
    if (!golly.ran) return false;
    RuleSets sets;
    BuildRuleSets(rule, sets);
    GenerationStep step;
    WrapBorders(world);
    for (int g = 0; g < generations; ++g) step.ComputeNextGenerationAndWrap(world, sets, {});
    CellSet ours;
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y)
            if (world.at(x, y) == kAlive) ours.insert({x, y});
    return golly.population == static_cast<long long>(ours.size()) &&
           testing::sameOnTorus(ours, golly.cells);
}

TEST_F(GollyRoundTrip, TheCollectionsRulesWithArrangementsRunAsInGolly) {
    int compared = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LIFE_GOLLY_DIR) / "usr/share/golly/Patterns")) {
        if (entry.path().extension() != ".rle") continue;
        const std::string bytes = testing::fileBytes(entry.path().string());
        Pattern pattern;
        try {
            pattern = readExchangePattern(bytes, entry.path().string());
        } catch (const PatternError&) {
            continue;  // larger than the field, or of a rule family with more states
        }
        const RuleNotation notation = parseRuleNotation(pattern.rule);
        if (!notation.runnable || !notation.rule.arrangements) continue;
        SCOPED_TRACE(entry.path().string() + " under " + pattern.rule);
        WorldGrid world;
        for (const PatternCell& cell : pattern.cells())
            world.at((kFieldSize - pattern.width) / 2 + cell.x,
                     (kFieldSize - pattern.height) / 2 + cell.y) = kAlive;
        EXPECT_TRUE(runsAsInGolly(world, notation.rule, 100, m_folder.path("")));
        ++compared;
    }
    EXPECT_GE(compared, 5);
    std::printf("compared %d patterns with arrangements over 100 generations\n", compared);
}

TEST_F(GollyRoundTrip, SoupsUnderRulesWithArrangementsRunAsInGolly) {
    std::mt19937 random(31);
    for (const char* text :
         {"B2-a/S12", "B3/S2-i34q", "B3/S23-a4eit", "B2e3/S23", "B36/S23-k",
          "B2ak3nr4iy/S3-nr4ent5er", "B3-ej6e/S234i", "B2-ac3ai/S1c2-n3-aky4a", "B35y/S1e2-a3",
          "B3-cnqy/S234w", "B2/S34H", "B245/S3H", "B2/S013V", "B13/S012V"}) {
        SCOPED_TRACE(text);
        const RuleNotation notation = parseRuleNotation(text);
        ASSERT_TRUE(notation.runnable);
        WorldGrid world;
        std::bernoulli_distribution alive(0.3);
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) world.at(x, y) = alive(random) ? kAlive : kDead;
        EXPECT_TRUE(runsAsInGolly(world, notation.rule, 100, m_folder.path("")));
    }
}

}  // namespace
}  // namespace life
