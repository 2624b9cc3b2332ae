// The snapshot store with its compression inline and on its worker: every entry reads back as it
// was stored at once, whether its field is still queued or filed, through runs that go back to
// 0, overwrite single entries, shrink and grow the store and empty it, with fields that range
// from still to changing in every word.
#include "core/snapshot_store.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace life {
namespace {

PackedWorld noise(std::mt19937& random) {
    PackedWorld field;
    for (uint32_t& word : field.words) word = static_cast<uint32_t>(random());
    return field;
}

// The next field of a run: a share of its words changed, now and then a jump to another field
// or to the empty one.
PackedWorld nextField(const PackedWorld& field, std::mt19937& random) {
    const int kind = static_cast<int>(random() % 20);
    if (kind == 0) return noise(random);
    if (kind == 1) return PackedWorld{};
    PackedWorld next = field;
    const double shares[] = {0.0, 0.002, 0.05, 0.5, 1.0};
    std::bernoulli_distribution changes(shares[random() % 5]);
    for (uint32_t& word : next.words) {
        if (changes(random)) word ^= static_cast<uint32_t>(random()) | 1u;
    }
    return next;
}

class SnapshotStoreTest : public testing::TestWithParam<SnapshotStore::Compression> {};

TEST_P(SnapshotStoreTest, EveryEntryReadsBackAsStoredAtOnce) {
    std::mt19937 random(17);
    SnapshotStore store(GetParam());
    std::vector<PackedWorld> expected(300);
    store.reserve(300);
    store.resize(300);
    PackedWorld field = noise(random);
    PackedWorld loaded;
    const auto storeEntry = [&](int g) {
        field = nextField(field, random);
        store.store(g, field);
        expected[g] = field;
        store.load(g, loaded);
        ASSERT_EQ(loaded, field) << g;
        const int earlier = static_cast<int>(random() % expected.size());
        store.load(earlier, loaded);
        ASSERT_EQ(loaded, expected[earlier]) << earlier;
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int length = 40 + static_cast<int>(random() % 260);
        for (int g = 0; g < length; ++g) ASSERT_NO_FATAL_FAILURE(storeEntry(g));
        for (int i = 0; i < 20; ++i)
            ASSERT_NO_FATAL_FAILURE(storeEntry(static_cast<int>(random() % 300)));
        if (round == 2) {
            store.resize(120);
            store.resize(300);
            std::fill(expected.begin() + 120, expected.end(), PackedWorld{});
        }
        if (round == 4) {
            store.resize(0);
            EXPECT_EQ(store.usage().frames, 0u);
            store.resize(300);
            std::fill(expected.begin(), expected.end(), PackedWorld{});
        }
        for (int g = 299; g >= 0; --g) {
            store.load(g, loaded);
            ASSERT_EQ(loaded, expected[g]) << g;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Compression, SnapshotStoreTest,
                         testing::Values(SnapshotStore::Compression::kInline,
                                         SnapshotStore::Compression::kOnWorker),
                         [](const auto& param) {
                             return param.param == SnapshotStore::Compression::kInline ? "Inline"
                                                                                       : "OnWorker";
                         });

}  // namespace
}  // namespace life
