#include "core/content_key.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

using namespace life;

namespace {

PackedWorld withWords(std::initializer_list<std::pair<int, uint32_t>> words) {
    PackedWorld field;
    for (auto [index, value] : words) field.words[index] = value;
    return field;
}

// Every kernel gives the same key; only the empty field has the key 0; and a word moved to
// another place changes the key.
TEST(ContentKey, IsTheSameEitherWayAndZeroOnlyForTheEmptyField) {
    std::mt19937 random(7);
    PackedWorld soup;
    for (uint32_t& word : soup.words) word = static_cast<uint32_t>(random());
    const PackedWorld fields[] = {
        {},
        withWords({{0, 1}}),
        withWords({{kPackedWords - 1, 0x80000000U}}),  // in the words no vector takes
        withWords({{kPackedWords - 9, 5}}),
        withWords({{16, 0xFFFFFFFFU}}),
        withWords({{32, 0xFFFFFFFFU}}),  // the same word eight 64-bit words further on
        soup,
    };
    for (const PackedWorld& field : fields) {
        const uint64_t key = contentKey(field);
        for (ContentKeyKernel kernel : availableContentKeyKernels())
            EXPECT_EQ(contentKeyWith(kernel, field), key) << static_cast<int>(kernel);
        EXPECT_EQ(key == 0, field == PackedWorld{});
    }
    EXPECT_NE(contentKey(fields[4]), contentKey(fields[5]));
}

}  // namespace
