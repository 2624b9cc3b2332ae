// A pattern file is read into the memory the file before it was read into, and its pattern
// built in the window a pattern before it was built in: neither shows anything of the one
// before, whether that was longer, larger or could not be read at all.
#include "patterns/pattern_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "patterns/pattern.h"
#include "patterns/pattern_format.h"
#include "tests/patterns/pattern_test_support.h"
#include "toolkit/errors.h"

namespace life {
namespace {

Pattern patternOf(const PatternFile& file) {
    return readExchangeFormat(file.bytes(), file.format().format);
}

TEST(PatternFile, AFileReadAfterAnotherHoldsOnlyItsOwnBytesAndCells) {
    const testing::TempFolder folder;
    const std::string large = folder.path("large.rle"), small = folder.path("small.rle");
    testing::writeBytes(large, "x = 300, y = 3\n300o$300o$300o!\n");
    testing::writeBytes(small, "x = 3, y = 1\nobo!\n");
    {
        const PatternFile file(large);
        Pattern pattern = patternOf(file);
        EXPECT_EQ(pattern.liveCount(), 900u);
        PatternBuilder::recycleBits(pattern);
        EXPECT_EQ(pattern.width, 0);
        EXPECT_TRUE(pattern.liveBits.empty());
    }
    {
        const PatternFile missing(folder.path("missing.rle"));
        EXPECT_THROW(missing.bytes(), toolkit::FileOpenError);
    }
    const PatternFile file(small);
    EXPECT_EQ(file.bytes(), "x = 3, y = 1\nobo!\n");
    const Pattern pattern = patternOf(file);
    EXPECT_EQ(pattern.width, 3);
    EXPECT_EQ(pattern.height, 1);
    EXPECT_EQ(pattern.cells(), (std::vector<PatternCell>{{0, 0}, {2, 0}}));
}

}  // namespace
}  // namespace life
