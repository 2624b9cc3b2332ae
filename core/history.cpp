// Repetition index: each stored entry gets a 64-bit content key. All-zero fields (which include
// every entry never written) are tracked in a bit set, the rest in ordered buckets by key. The
// first candidate below g in the bucket of g's key is confirmed by a full comparison, so the
// answer is exactly that of a scan from 0 while its cost does not depend on g.
#include "core/history.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "core/content_key.h"
#include "toolkit/errors.h"

namespace life {
namespace {

constexpr int kBitsPerWord = 64;

std::size_t wordsForBits(std::size_t bits) {
    return (bits + kBitsPerWord - 1) / kBitsPerWord;
}

bool allZero(const PackedWorld& snapshot) {
    return std::all_of(snapshot.words.begin(), snapshot.words.end(),
                       [](uint32_t word) { return word == 0; });
}

}  // namespace

uint64_t History::contentKey(const PackedWorld& snapshot) const {
    if (m_hash == nullptr) return life::contentKey(snapshot);
    if (allZero(snapshot)) return 0;
    const uint64_t key = m_hash(snapshot);
    return key == 0 ? 1 : key;
}

History::~History() = default;

History::History(History&& other) noexcept {
    *this = std::move(other);
}

History& History::operator=(History&& other) noexcept {
    if (this == &other) return *this;
    m_store = std::move(other.m_store);
    m_fields = std::move(other.m_fields);
    m_recentEntry = std::exchange(other.m_recentEntry, -1);
    m_size = std::exchange(other.m_size, 0);
    m_texts = std::exchange(other.m_texts, {});
    m_keys = std::exchange(other.m_keys, {});
    m_emptyBits = std::exchange(other.m_emptyBits, {});
    m_emptySummary = std::exchange(other.m_emptySummary, {});
    m_buckets = std::exchange(other.m_buckets, {});
    m_spareBucket = std::move(other.m_spareBucket);
    m_spareMember = std::move(other.m_spareMember);
    m_hash = other.m_hash;
    return *this;
}

void History::checkIndex(int g) const {
    if (g < 0 || g >= m_size) throw toolkit::RangeError();
}

void History::resize(int entries) {
    if (entries < 0) throw toolkit::RangeError();
    reserveBookkeeping(entries);
    setSize(entries);
}

void History::clear() noexcept {
    setSize(0);
}

void History::setSize(int entries) noexcept {
    const int old = m_size;
    for (int g = entries; g < old; ++g) unindexEntry(g);
    m_store.resize(entries);
    if (m_recentEntry >= entries) m_recentEntry = -1;
    m_texts.resize(entries);
    m_keys.resize(entries, 0);
    m_emptyBits.resize(wordsForBits(entries), 0);
    m_emptySummary.resize(wordsForBits(m_emptyBits.size()), 0);
    m_size = entries;
    for (int g = old; g < entries; ++g) setEmpty(g, true);
}

// Everything that can fail for want of memory happens here, before any entry changes, so a failed
// resize leaves the history as it was. A history grown one entry at a time (steps past the limit)
// grows its bookkeeping by half again, so such steps stay cheap; the first sizing takes exactly
// what it asks for.
void History::reserveBookkeeping(int entries) {
    try {
        const std::size_t wanted = static_cast<std::size_t>(entries);
        const std::size_t room = wanted > m_texts.capacity() && m_texts.capacity() > 0
                                     ? std::max(wanted, m_texts.capacity() + m_texts.capacity() / 2)
                                     : wanted;
        m_texts.reserve(room);
        m_keys.reserve(room);
        m_emptyBits.reserve(wordsForBits(room));
        m_emptySummary.reserve(wordsForBits(wordsForBits(room)));
        if (!m_fields) m_fields = std::make_unique<Fields>();
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    } catch (const std::length_error&) {
        throw toolkit::OutOfMemoryError();
    }
    // The store's bookkeeping grows in the same steps.
    m_store.reserve(static_cast<int>(m_texts.capacity()));
}

void History::storeSnapshot(int g, const WorldGrid& world) {
    PackWorld(world, beginStore(g));
    finishStore(g);
}

void History::storeSnapshot(int g, const PackedWorld& snapshot) {
    beginStore(g) = snapshot;
    finishStore(g);
}

PackedWorld& History::beginStore(int g) {
    checkIndex(g);
    reserveIndexNodes();
    m_store.prepareStore();
    m_recentEntry = -1;
    return m_fields->recent;
}

void History::finishStore(int g) {
    m_store.store(g, m_fields->recent);
    m_recentEntry = g;
    const uint64_t key = contentKey(m_fields->recent);
    if (key == m_keys[g]) return;
    unindexEntry(g);
    m_keys[g] = key;
    fileEntry(g, key);
}

PackedWorld History::snapshot(int g) const {
    checkIndex(g);
    PackedWorld snapshot;
    m_store.load(g, snapshot);
    return snapshot;
}

const PackedWorld& History::field(int g, PackedWorld& room) const {
    if (g == m_recentEntry) return m_fields->recent;
    m_store.load(g, room);
    return room;
}

bool History::sameFields(int a, int b) const {
    return field(a, m_fields->first) == field(b, m_fields->second);
}

const StatusLine& History::status(int g) const {
    checkIndex(g);
    return m_texts[g];
}

void History::setStatus(int g, StatusLine status) {
    checkIndex(g);
    m_texts[g] = std::move(status);
}

bool History::SameKey(int a, int b) const {
    checkIndex(a);
    checkIndex(b);
    return m_keys[a] == m_keys[b];
}

bool History::SameGeneration(int a, int b) const {
    if (a <= 0) return false;
    checkIndex(a);
    checkIndex(b);
    if (m_keys[a] != m_keys[b]) return false;
    return sameFields(a, b);
}

int History::FindRepetition(int g) const {
    if (g <= 0) return -1;
    checkIndex(g);
    const uint64_t key = m_keys[g];
    if (key == 0) {
        const int first = firstEmpty();
        return first < g ? first : -1;
    }
    const Bucket& bucket = m_buckets.at(key);
    const PackedWorld& current = field(g, m_fields->first);
    for (auto it = bucket.begin(); it != bucket.end() && *it < g; ++it) {
        if (field(*it, m_fields->second) == current) return *it;
    }
    return -1;
}

int History::FindLatestRepetition(int g) const {
    if (g <= 0) return -1;
    checkIndex(g);
    const uint64_t key = m_keys[g];
    if (key == 0) {
        // All-zero entries: the nearest one below g in the bit set.
        for (int q = g - 1; q >= 0; --q) {
            if (m_emptyBits[q / kBitsPerWord] == 0) {
                q -= q % kBitsPerWord;
                continue;
            }
            if (m_emptyBits[q / kBitsPerWord] >> (q % kBitsPerWord) & 1) return q;
        }
        return -1;
    }
    const Bucket& bucket = m_buckets.at(key);
    const PackedWorld& current = field(g, m_fields->first);
    for (auto it = bucket.lower_bound(g); it != bucket.begin();) {
        --it;
        if (field(*it, m_fields->second) == current) return *it;
    }
    return -1;
}

// Keeps one bucket node and one bucket member in store, with room for one more bucket, so that
// filing an entry never allocates; may fail for want of memory, before anything has changed.
void History::reserveIndexNodes() {
    try {
        if (m_spareMember.empty()) {
            Bucket scratch{0};
            m_spareMember = scratch.extract(scratch.begin());
        }
        if (m_spareBucket.empty()) {
            Buckets scratch;
            scratch.emplace(0, Bucket{});
            m_spareBucket = scratch.extract(scratch.begin());
        }
        // Grown by doubling, and only when one more bucket would not fit: reserving to the size
        // at hand would rehash (and may shrink) the table at every store. A table never sized
        // yet (one bucket) rehashes at its first insertion, so it is sized here as well.
        const std::size_t wanted = m_buckets.size() + 1;
        if (m_buckets.bucket_count() < 2 ||
            static_cast<double>(wanted) > static_cast<double>(m_buckets.max_load_factor()) *
                                              static_cast<double>(m_buckets.bucket_count()))
            m_buckets.reserve(2 * wanted);
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
}

// Files g under `key` from the nodes reserveIndexNodes keeps.
void History::fileEntry(int g, uint64_t key) noexcept {
    if (key == 0) {
        setEmpty(g, true);
        return;
    }
    auto bucket = m_buckets.find(key);
    if (bucket == m_buckets.end()) {
        m_spareBucket.key() = key;
        bucket = m_buckets.insert(std::move(m_spareBucket)).position;
    }
    m_spareMember.value() = g;
    // A run files its entries in order, so g mostly goes last: with the hint it is put there
    // without a walk down the tree of a bucket a cycle has filled.
    bucket->second.insert(bucket->second.end(), std::move(m_spareMember));
}

// Removes g from where its current key m_keys[g] files it: the empty set for key 0, else its
// bucket. The nodes it frees go back into store.
void History::unindexEntry(int g) noexcept {
    const uint64_t key = m_keys[g];
    if (key == 0) {
        setEmpty(g, false);
        return;
    }
    const auto bucket = m_buckets.find(key);
    Bucket::node_type member = bucket->second.extract(g);
    if (m_spareMember.empty()) m_spareMember = std::move(member);
    if (bucket->second.empty()) {
        Buckets::node_type emptied = m_buckets.extract(bucket);
        if (m_spareBucket.empty()) m_spareBucket = std::move(emptied);
    }
}

void History::setEmpty(int g, bool empty) {
    const int word = g / kBitsPerWord;
    const uint64_t bit = uint64_t{1} << (g % kBitsPerWord);
    m_emptyBits[word] = empty ? m_emptyBits[word] | bit : m_emptyBits[word] & ~bit;
    const uint64_t summaryBit = uint64_t{1} << (word % kBitsPerWord);
    uint64_t& summary = m_emptySummary[word / kBitsPerWord];
    summary = m_emptyBits[word] != 0 ? summary | summaryBit : summary & ~summaryBit;
}

int History::firstEmpty() const {
    for (std::size_t s = 0; s < m_emptySummary.size(); ++s) {
        if (m_emptySummary[s] == 0) continue;
        const std::size_t word = s * kBitsPerWord + std::countr_zero(m_emptySummary[s]);
        return static_cast<int>(word * kBitsPerWord + std::countr_zero(m_emptyBits[word]));
    }
    return m_size;
}

}  // namespace life
