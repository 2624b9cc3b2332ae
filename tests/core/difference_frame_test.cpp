#include "core/difference_frame.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/snapshot_image.h"

using namespace life;

namespace {

PackedWorld withCell(PackedWorld field, int word, int bit) {
    field.words[word] ^= uint32_t{1} << bit;
    return field;
}

// Every `stride`-th word random and never zero, the others as in `base`.
PackedWorld randomWords(const PackedWorld& base, int stride, unsigned seed) {
    std::mt19937 random(seed);
    PackedWorld field = base;
    for (int w = 0; w < kPackedWords; w += stride)
        field.words[w] ^= static_cast<uint32_t>(random()) | 1u;
    return field;
}

struct FrameCase {
    std::string name;
    PackedWorld field, base;
    std::size_t bytesAtMost;
};

}  // namespace

// Each form a frame can take gives back exactly the field from the base and the base from the
// field; the bytes show which form was taken.
TEST(DifferenceFrame, GivesBackExactlyTheFieldInEveryForm) {
    const PackedWorld empty{};
    const PackedWorld soup = randomWords(empty, 1, 3);
    const int halfImageBytes = 4 * (kImageMapWords + kPackedWords / 2);
    const std::vector<FrameCase> cases = {
        {"equal fields", soup, soup, 0},
        {"one cell in an empty field", withCell(empty, 0, 31), empty, 40},
        {"one cell of the last word", withCell(soup, kPackedWords - 1, 0), soup, 40},
        {"a few scattered words", randomWords(empty, 1000, 5), empty, 200},
        {"every other word random (the image kept as it is)", randomWords(soup, 2, 7), soup,
         static_cast<std::size_t>(halfImageBytes)},
        {"every word random (the whole difference)", soup, empty, kPackedBytes},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DifferenceFrame frame = DifferenceFrame::between(c.field, c.base);
        EXPECT_LE(frame.bytes(), c.bytesAtMost);
        PackedWorld rebuilt = c.base;
        frame.applyTo(rebuilt);
        EXPECT_EQ(rebuilt, c.field);
        frame.applyTo(rebuilt);
        EXPECT_EQ(rebuilt, c.base);
    }
}
