// The pattern collection delivered with the program (data/Muster): every file is RLE with a
// name and a rule the program runs on its own field, lies in one of the menu's groups, and
// runs on the torus as bgolly runs it: after 100 generations the same cells, whatever the
// pattern did at the seams.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/field_editing.h"
#include "core/step.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_placement.h"
#include "patterns/rule_notation.h"
#include "tests/patterns/golly_support.h"
#include "tests/patterns/pattern_test_support.h"

namespace life {
namespace {

namespace fs = std::filesystem;
using testing::CellSet;

const fs::path kCollection = LIFE_PATTERN_COLLECTION;
constexpr int kGenerations = 100;

std::vector<fs::path> collectionFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kCollection))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Pattern readFile(const fs::path& file) {
    const std::string bytes = testing::fileBytes(file.string());
    return readExchangePattern(bytes, file.string());
}

// The pattern placed as Open places it and run for the generations as a timed run runs it.
CellSet ourCellsAfter(const Pattern& pattern, const Rule& rule, int generations) {
    WorldGrid world;
    setCellsAlive(world, placeCentred(pattern).cells);
    RuleSets sets;
    BuildRuleSets(rule, sets);
    GenerationStep step;
    WrapBorders(world);
    for (int g = 0; g < generations; ++g) step.ComputeNextGenerationAndWrap(world, sets, {});
    CellSet cells;
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y)
            if (world.at(x, y) == kAlive) cells.insert({x, y});
    return cells;
}

TEST(PatternCollection, EveryFileIsNamedRleUnderARuleOfThisField) {
    std::map<std::string, int> perGroup;
    for (const fs::path& file : collectionFiles()) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.extension(), ".rle");
        const std::string bytes = testing::fileBytes(file.string());
        EXPECT_EQ(detectPatternFormat(bytes, bytes.size(), file.string()).format,
                  PatternFormat::Rle);
        const Pattern pattern = readFile(file);
        EXPECT_FALSE(pattern.name.empty());
        EXPECT_FALSE(pattern.liveBits.empty());
        const RuleNotation notation = parseRuleNotation(pattern.rule);
        EXPECT_TRUE(notation.runnable);
        EXPECT_TRUE(notation.gridMatches);
        ++perGroup[file.parent_path().filename().string()];
    }
    for (const char* group : {"Stillleben", "Oszillatoren", "Raumschiffe", "Kanonen", "Methusalems",
                              "Zuechter-Puffer", "Regelwelten"})
        EXPECT_GT(perGroup[group], 0) << group;
    EXPECT_EQ(perGroup.size(), 7u) << "a file outside the seven groups";
}

TEST(PatternCollection, EveryPatternRunsOnTheTorusAsInGolly) {
    if (!testing::haveGolly()) GTEST_SKIP() << "golly cannot be had here";
    testing::TempFolder scratch;
    for (const fs::path& file : collectionFiles()) {
        SCOPED_TRACE(file.string());
        const Pattern pattern = readFile(file);
        const Rule rule = parseRuleNotation(pattern.rule).rule;
        const CellSet ours = ourCellsAfter(pattern, rule, kGenerations);
        const testing::GollyRun golly = testing::runGolly(
            file, kGenerations, ruleNotationText(rule) + ":T400,400", scratch.path(""));
        ASSERT_TRUE(golly.ran);
        EXPECT_EQ(golly.population, static_cast<long long>(ours.size()));
        EXPECT_TRUE(testing::sameOnTorus(ours, golly.cells));
    }
}

}  // namespace
}  // namespace life
