// The RLE writer: its exact text, the line and item rules of the format, and that what it
// writes reads back as the same cells.
#include <gtest/gtest.h>

#include <random>

#include "patterns/rle_format.h"
#include "tests/patterns/pattern_test_support.h"

namespace life {
namespace {

using testing::CellSet;
using testing::gridWith;
using toolkit::TextLines;

const RleHeading kHeading{"glider", 17, "", "B3/S23"};

TEST(RleWriter, WritesNameGenerationHeaderAndTrimmedRows) {
    // A glider, a marked live cell (not alive) and three empty rows before a lone cell.
    WorldGrid world = gridWith({{11, 20}, {12, 21}, {10, 22}, {11, 22}, {12, 22}, {10, 26}});
    world.setCell(14, 21, kAliveMarked);
    EXPECT_EQ(RleLines(world, kHeading),
              (TextLines{"#N glider", "#C Generation 17", "x = 3, y = 7, rule = B3/S23",
                         "bo$2bo$3o4$o!"}));
    EXPECT_EQ(RleLines(WorldGrid{}, {"", 0, "Parallelwelt: die rechte Hälfte folgt der Anti-Regel",
                                     "B0123478/S01234678"}),
              (TextLines{"#N", "#C Generation 0",
                         "#C Parallelwelt: die rechte Hälfte folgt der Anti-Regel",
                         "x = 0, y = 0, rule = B0123478/S01234678", "!"}));
}

WorldGrid randomField(unsigned seed) {
    WorldGrid world;
    std::mt19937 random(seed);
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y) world.at(x, y) = random() % 3 == 0 ? kAlive : kDead;
    return world;
}

TEST(RleWriter, LinesStayWithin70CharactersAndNoItemIsSplit) {
    for (const std::string& line : RleLines(randomField(1), kHeading)) {
        if (line.starts_with('#') || line.starts_with('x')) continue;
        EXPECT_LE(line.size(), 70u);
        EXPECT_FALSE(line.back() >= '0' && line.back() <= '9') << line;
    }
}

TEST(RleWriter, WhatItWritesReadsBackAsTheSameCells) {
    const WorldGrid world = randomField(2);
    const Pattern pattern = ReadRle(toolkit::joinTextLines(RleLines(world, kHeading)));
    EXPECT_EQ(testing::cellsOf(pattern), testing::normalised(testing::liveCells(world)));
    EXPECT_EQ(pattern.name, "glider");
    EXPECT_EQ(pattern.rule, "B3/S23");
}

TEST(RleWriter, AFileThatCannotBeWrittenRaisesTheCreateError) {
    testing::TempFolder folder;
    EXPECT_THROW(WriteRleFile(folder.path("missing/g.rle"), WorldGrid{}, kHeading),
                 toolkit::FileCreateError);
}

}  // namespace
}  // namespace life
