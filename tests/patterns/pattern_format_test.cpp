// The one detection of pattern formats, and the centred placement of a read pattern.
#include "patterns/pattern_format.h"

#include <gtest/gtest.h>

#include "patterns/cells_format.h"
#include "patterns/pattern_placement.h"
#include "tests/patterns/pattern_test_support.h"

namespace life {
namespace {

using testing::fileBytes;
using testing::fixture;

struct DetectionCase {
    std::string bytes;
    std::string fileName;
    PatternFormat format;
};

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, RecognisesTheFormatFromContentAndName) {
    const DetectionCase& c = GetParam();
    EXPECT_EQ(detectPatternFormat(c.bytes, c.bytes.size(), c.fileName).format, c.format);
}

std::string bitImage(size_t size, char fill) {
    return std::string(size, fill);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Detection,
    ::testing::Values(DetectionCase{"#C gun\nx = 3, y = 3, rule = B3/S23\nbo!", "g.l",
                                    PatternFormat::Rle},
                      DetectionCase{"x = 3, y = 3, rule = B3/S23\nbo!", "g.l", PatternFormat::Rle},
                      DetectionCase{"x = 12, y = 40\r\nbo$!", "g.l", PatternFormat::OwnL},
                      DetectionCase{"!picture\r\nO\r\n", "g.l", PatternFormat::OwnL},
                      DetectionCase{"x = 12, y = 40\r\nbo$!", "g.rle", PatternFormat::Rle},
                      DetectionCase{"x = 12, y = 40\r\nbo$!", "", PatternFormat::Rle},
                      DetectionCase{"\xEF\xBB\xBFx=3,y=3\n3o!", "", PatternFormat::Rle},
                      DetectionCase{"garbage", "g.rle", PatternFormat::Rle},
                      DetectionCase{"garbage", "g.txt", PatternFormat::Unknown},
                      DetectionCase{"", "", PatternFormat::Unknown},
                      DetectionCase{"!Name: glider\n.O\n", "g.txt", PatternFormat::Plaintext},
                      DetectionCase{".O.\n..*\n", "", PatternFormat::Plaintext},
                      DetectionCase{"#Life 1.05\n#P 0 0\n*\n", "a.lif", PatternFormat::Life105},
                      DetectionCase{"#Life 1.06\n0 0\n", "a.lif", PatternFormat::Life106},
                      DetectionCase{"[M2] (golly 3.3)\n*$\n", "", PatternFormat::Macrocell},
                      DetectionCase{bitImage(20000, '\0'), "a.lif", PatternFormat::OwnBitImage},
                      DetectionCase{bitImage(20003, '\x01'), "a.rle", PatternFormat::OwnBitImage},
                      DetectionCase{bitImage(20004, '\0'), "a.lif", PatternFormat::Unknown},
                      DetectionCase{bitImage(19999, '\0'), "a.lif", PatternFormat::Unknown}));

TEST(Detection, GzipIsDetectedByItsContentAndNamed) {
    const std::string bytes = fileBytes(fixture("exchange/gosper_gun.rle.gz"));
    const DetectedFormat detected = detectPatternFormat(bytes, bytes.size(), "gun.gz");
    EXPECT_EQ(detected, (DetectedFormat{PatternFormat::Rle, true}));
    EXPECT_EQ(formatDisplayName(detected), "RLE (gzip)");
    EXPECT_EQ(formatDisplayName({PatternFormat::Life105, false}), "Life 1.05");
}

TEST(Detection, TheOwnFormatsAreNotReadAsExchangeFormats) {
    EXPECT_THROW(readExchangePattern("x = 1, y = 1\r\no$!", "g.l"), PatternError);
    EXPECT_THROW(readExchangePattern(std::string(20000, '\0'), "g.lif"), PatternError);
}

Pattern patternOf(int width, int height) {
    Pattern pattern;
    const PatternCell corners[] = {{0, 0}, {width - 1, height - 1}};
    pattern.setCells(width, height, corners);
    return pattern;
}

TEST(Placement, CentresThePatternAsTheTextPictureIsPlaced) {
    // The text picture's reader on the same rectangle gives the reference.
    for (auto [width, height] : {std::pair{3, 3}, {36, 9}, {400, 400}, {1, 400}}) {
        const std::vector<std::string> picture(static_cast<size_t>(height),
                                               std::string(static_cast<size_t>(width), 'O'));
        WorldGrid world;
        const TextPlacement placed = PlacePicture(world, picture);
        const Placement placement = placeCentred(patternOf(width, height));
        EXPECT_EQ(placement.origin, placed.origin);
        const FieldCell origin = placement.origin;
        EXPECT_EQ(world.at(origin.col, origin.row), kAlive);
        EXPECT_EQ(placement.cells.back(),
                  (FieldCell{origin.col + width - 1, origin.row + height - 1}));
        EXPECT_TRUE(origin.col == 0 || world.at(origin.col - 1, origin.row) == kDead);
    }
}

TEST(Placement, CentringOnACellWrapsAroundTheTorus) {
    EXPECT_EQ(cellsCentredOn(patternOf(5, 3), {200, 100}),
              (std::vector<FieldCell>{{198, 99}, {202, 101}}));
    EXPECT_EQ(cellsCentredOn(patternOf(5, 3), {0, 399}),
              (std::vector<FieldCell>{{398, 398}, {2, 0}}));
}

}  // namespace
}  // namespace life
