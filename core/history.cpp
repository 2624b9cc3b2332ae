// Memory: the entries live in one private anonymous mapping made with MAP_NORESERVE, grown with
// mremap (which keeps every entry) and given back with MADV_DONTNEED when it shrinks, so pages
// past the used entries are always zero pages.
//
// Repetition index: each stored entry gets a 64-bit content key. All-zero fields (which include
// every entry never written) are tracked in a bit set, the rest in ordered buckets by key. The
// first candidate below g in the bucket of g's key is confirmed by a full comparison, so the
// answer is exactly that of a scan from 0 while its cost does not depend on g.
#include "core/history.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "toolkit/errors.h"

namespace life {
namespace {

constexpr std::size_t kEntryBytes = sizeof(PackedWorld);
static_assert(kEntryBytes == kPackedBytes);
constexpr int kBitsPerWord = 64;

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundUpToPage(std::size_t bytes) {
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

std::size_t wordsForBits(std::size_t bits) {
    return (bits + kBitsPerWord - 1) / kBitsPerWord;
}

uint64_t rotl(uint64_t value, int bits) {
    return value << bits | value >> (64 - bits);
}

// A 64-bit content hash, 0 for the all-zero field and never 0 for any other: four polynomial
// hashes over every fourth 64-bit word, mixed at the end. The lanes are independent, so the
// multiplications overlap; one per word keeps it at about half the cost of a hash with two.
uint64_t builtInKey(const PackedWorld& snapshot) {
    constexpr uint64_t kMultiplier = 0x9E3779B185EBCA87ULL, kMix = 0xC2B2AE3D27D4EB4FULL;
    constexpr int kLanes = 4;
    constexpr int kLongs = kPackedBytes / 8;
    static_assert(kLongs % kLanes == 0);
    uint64_t lanes[kLanes] = {1, 2, 3, 4};
    uint64_t anyBits = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(snapshot.words.data());
    for (int i = 0; i < kLongs; i += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) {
            uint64_t value;
            std::memcpy(&value, bytes + 8 * (i + lane), sizeof value);
            anyBits |= value;
            lanes[lane] = (lanes[lane] + value) * kMultiplier;
        }
    }
    if (anyBits == 0) return 0;
    uint64_t hash = 0;
    for (uint64_t lane : lanes) hash = rotl((hash ^ lane) * kMix, 31);
    hash ^= hash >> 33;
    hash *= kMix;
    hash ^= hash >> 29;
    return hash == 0 ? 1 : hash;
}

bool allZero(const PackedWorld& snapshot) {
    return std::all_of(snapshot.words.begin(), snapshot.words.end(),
                       [](uint32_t word) { return word == 0; });
}

}  // namespace

uint64_t History::contentKey(const PackedWorld& snapshot) const {
    if (m_hash == nullptr) return builtInKey(snapshot);
    if (allZero(snapshot)) return 0;
    const uint64_t key = m_hash(snapshot);
    return key == 0 ? 1 : key;
}

History::~History() {
    if (m_entries != nullptr) munmap(m_entries, m_mappedBytes);
}

History::History(History&& other) noexcept {
    *this = std::move(other);
}

History& History::operator=(History&& other) noexcept {
    if (this == &other) return *this;
    if (m_entries != nullptr) munmap(m_entries, m_mappedBytes);
    m_entries = std::exchange(other.m_entries, nullptr);
    m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_size = std::exchange(other.m_size, 0);
    m_texts = std::move(other.m_texts);
    m_keys = std::move(other.m_keys);
    m_emptyBits = std::move(other.m_emptyBits);
    m_emptySummary = std::move(other.m_emptySummary);
    m_buckets = std::move(other.m_buckets);
    m_spareBucket = std::move(other.m_spareBucket);
    m_spareMember = std::move(other.m_spareMember);
    other.m_texts.clear();
    other.m_keys.clear();
    other.m_emptyBits.clear();
    other.m_emptySummary.clear();
    other.m_buckets.clear();
    m_hash = other.m_hash;
    return *this;
}

void History::checkIndex(int g) const {
    if (g < 0 || g >= m_size) throw toolkit::RangeError();
}

void History::resize(int entries) {
    if (entries < 0) throw toolkit::RangeError();
    reserveBookkeeping(entries);
    if (static_cast<std::size_t>(entries) > m_capacity) growMapping(entries);
    const int old = m_size;
    for (int g = entries; g < old; ++g) unindexEntry(g);
    if (entries < old) releaseEntries(entries, old);
    m_texts.resize(entries);
    m_keys.resize(entries, 0);
    m_emptyBits.resize(wordsForBits(entries), 0);
    m_emptySummary.resize(wordsForBits(m_emptyBits.size()), 0);
    m_size = entries;
    for (int g = old; g < entries; ++g) setEmpty(g, true);
}

// Everything that can fail for want of memory happens here or in growMapping, before any entry
// changes, so a failed resize leaves the history as it was.
// A history grown one entry at a time (steps past the limit) grows its bookkeeping by half
// again, so such steps stay cheap; the first sizing takes exactly what it asks for.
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
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    } catch (const std::length_error&) {
        throw toolkit::OutOfMemoryError();
    }
}

// Grows the mapping to hold `entries`, or half as much again as now when that is more and can
// be had (address space only; untouched pages cost nothing).
void History::growMapping(std::size_t entries) {
    if (entries > SIZE_MAX / kEntryBytes / 2) throw toolkit::OutOfMemoryError();
    const std::size_t generous = std::max(entries, m_capacity + m_capacity / 2);
    if (m_capacity == 0 || !remapTo(generous)) {
        if (!remapTo(entries)) throw toolkit::OutOfMemoryError();
    }
}

bool History::remapTo(std::size_t entries) {
    const std::size_t bytes = roundUpToPage(entries * kEntryBytes);
    void* memory = m_entries == nullptr ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                                        : mremap(m_entries, m_mappedBytes, bytes, MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) return false;
    m_entries = static_cast<PackedWorld*>(memory);
    m_mappedBytes = bytes;
    m_capacity = bytes / kEntryBytes;
    return true;
}

// Zeroes entries from ... to - 1: the partial page at the front by hand, whole pages by handing
// them back to the system (they read as zero afterwards). The bytes past `to` on the last page
// are zero already.
void History::releaseEntries(int from, int to) {
    auto* base = reinterpret_cast<unsigned char*>(m_entries);
    const std::size_t begin = from * kEntryBytes, end = to * kEntryBytes;
    const std::size_t pagesBegin = roundUpToPage(begin), pagesEnd = roundUpToPage(end);
    std::memset(base + begin, 0, std::min(pagesBegin, end) - begin);
    if (pagesEnd > pagesBegin &&
        madvise(base + pagesBegin, pagesEnd - pagesBegin, MADV_DONTNEED) != 0) {
        std::memset(base + pagesBegin, 0, end - std::min(pagesBegin, end));
    }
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
    return *entry(g);
}

void History::finishStore(int g) noexcept {
    const uint64_t key = contentKey(*entry(g));
    if (key == m_keys[g]) return;
    unindexEntry(g);
    m_keys[g] = key;
    fileEntry(g, key);
}

const PackedWorld& History::snapshot(int g) const {
    checkIndex(g);
    return *entry(g);
}

const std::string& History::statusText(int g) const {
    checkIndex(g);
    return m_texts[g];
}

void History::setStatusText(int g, std::string text) {
    checkIndex(g);
    m_texts[g] = std::move(text);
}

bool History::SameGeneration(int a, int b) const {
    if (a <= 0) return false;
    checkIndex(a);
    checkIndex(b);
    if (m_keys[a] != m_keys[b]) return false;
    return std::memcmp(entry(a), entry(b), kEntryBytes) == 0;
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
    for (auto it = bucket.begin(); it != bucket.end() && *it < g; ++it) {
        if (std::memcmp(entry(*it), entry(g), kEntryBytes) == 0) return *it;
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
    bucket->second.insert(std::move(m_spareMember));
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
