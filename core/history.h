// The history of a run: one packed snapshot and one status line per generation, kept in two
// arrays that always have the same length. The status lines are kept as their numbers
// (core/status_line.h): a run's lines take no text on the heap.
//
// The snapshots are kept by core/snapshot_store.h as XOR differences from the field stored one
// or two generations before (two, so that blinkers cancel), with the zero words dropped behind
// a map of where they stand and what is left packed by LZ4, in megabyte blocks: a whole run
// then costs about two hundredths of the raw 20000 bytes per generation. The store compresses
// on a thread of its own, so a store costs the tick the packing of the world, its hash and
// handing the packed field over; every entry reads back at once all the same.
// Sizing for the largest limit costs only bookkeeping. An index from a snapshot hash to the
// entries holding that content lets the repetition search answer in time independent of the
// generation number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/snapshot.h"
#include "core/snapshot_store.h"
#include "core/status_line.h"
#include "core/world_grid.h"

namespace life {

class History {
public:
    // A content hash for the repetition index; equal fields must give equal values.
    using ContentHash = uint64_t (*)(const PackedWorld& snapshot);

    History() = default;
    // With a hash of one's own, e.g. a weak one that makes different fields collide, which the
    // search must tell apart by comparing them in full.
    explicit History(ContentHash hash) : m_hash(hash) {}
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    History(History&& other) noexcept;
    History& operator=(History&& other) noexcept;

    int size() const { return m_size; }
    // The memory the snapshots take, for the benchmarks.
    SnapshotStore::Usage snapshotUsage() const { return m_store.usage(); }
    // Where the snapshots' memory blocks come from (see SnapshotStore::setBlockAllocator).
    void setBlockAllocator(SnapshotStore::BlockAllocator allocator) {
        m_store.setBlockAllocator(std::move(allocator));
    }
    // How much of the system's memory the snapshots may take (see MemoryBudget).
    void setMemoryBudget(MemoryBudget budget) { m_store.setMemoryBudget(std::move(budget)); }

    // Keeps the entries that fit; new entries are an empty field with an empty text. Raises
    // toolkit::OutOfMemoryError when the memory cannot be had (the history is then unchanged),
    // toolkit::RangeError for a negative count.
    void resize(int entries);
    // Drops every entry, giving back the memory of their snapshots and texts; cannot fail.
    void clear() noexcept;

    // Packs the world into entry g. Every entry access below raises toolkit::RangeError for an
    // index outside 0 ... size() - 1. A store raises toolkit::OutOfMemoryError, with every
    // entry as it was, when the memory for the snapshot cannot be had.
    void storeSnapshot(int g, const WorldGrid& world);
    void storeSnapshot(int g, const PackedWorld& snapshot);
    PackedWorld snapshot(int g) const;

    // The status line of entry g, kept as its numbers and written out when asked for.
    const StatusLine& status(int g) const;
    void setStatus(int g, StatusLine status);
    std::string statusText(int g) const { return status(g).text(); }
    void setStatusText(int g, std::string text) { setStatus(g, StatusLine::Text(std::move(text))); }

    // Whether entries a and b have the same content key: false when their fields differ, true
    // when they are the same (and, seldom, when they differ).
    bool SameKey(int a, int b) const;
    // Whether entries a and b hold the same field; false when a <= 0, without looking further.
    bool SameGeneration(int a, int b) const;

    // The first q in 0 ... g - 1 with SameGeneration(g, q), or -1 when there is none.
    int FindRepetition(int g) const;
    // The last such q: the one nearest to g.
    int FindLatestRepetition(int g) const;

    // The unpacked field of entry g when it is the entry stored last, else nullptr (then
    // snapshot(g) unpacks it).
    const PackedWorld* recentSnapshot(int g) const {
        return g == m_recentEntry && m_fields ? &m_fields->recent : nullptr;
    }

private:
    // Unpacked fields: the one stored last, and room to unpack two entries for a comparison.
    struct Fields {
        PackedWorld recent, first, second;
    };

    void checkIndex(int g) const;
    void reserveBookkeeping(int entries);
    void setSize(int entries) noexcept;  // within what reserveBookkeeping made room for
    // Entry g unpacked: the field stored last when g is that entry, else g unpacked into room.
    const PackedWorld& field(int g, PackedWorld& room) const;
    bool sameFields(int a, int b) const;
    // Storing in two halves, so that the world is packed straight into the unpacked field of
    // the newest entry: beginStore takes what memory the store needs (raising
    // toolkit::OutOfMemoryError with nothing changed when memory is short) and returns the
    // field to fill; finishStore hands it to the store as entry g and files it for the
    // repetition search. The field is packed here rather than into the store's queue, whose
    // memory the compression's thread reads: writing there cost the packing half as much again.
    PackedWorld& beginStore(int g);
    void finishStore(int g);
    void reserveIndexNodes();
    void fileEntry(int g, uint64_t key) noexcept;
    void unindexEntry(int g) noexcept;
    void setEmpty(int g, bool empty);
    int firstEmpty() const;
    uint64_t contentKey(const PackedWorld& snapshot) const;

    // Compressed on a thread of its own, so that a busy field costs the tick no more than
    // handing the packed field over.
    SnapshotStore m_store{SnapshotStore::Compression::kOnWorker};
    // Made by the first resize; the comparisons of the const search unpack into it.
    std::unique_ptr<Fields> m_fields;
    int m_recentEntry = -1;  // the entry m_fields->recent holds, or -1
    int m_size = 0;
    std::vector<StatusLine> m_texts;

    // Index: m_keys[g] is 0 for an all-zero entry, else the content hash (never 0). All-zero
    // entries are bits of m_emptyBits (with m_emptySummary marking its non-zero words), so
    // never-written entries cost nothing to index; the others sit in the bucket of their key,
    // ordered by index.
    std::vector<uint64_t> m_keys;
    std::vector<uint64_t> m_emptyBits;
    std::vector<uint64_t> m_emptySummary;
    using Bucket = std::set<int>;
    using Buckets = std::unordered_map<uint64_t, Bucket>;
    Buckets m_buckets;
    Buckets::node_type m_spareBucket;  // an empty bucket, kept by reserveIndexNodes
    Bucket::node_type m_spareMember;
    ContentHash m_hash = nullptr;  // nullptr: the built-in hash
};

}  // namespace life
