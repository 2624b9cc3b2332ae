// The snapshots of the history, compressed: an array of entries, each an empty field or a
// packed field kept as frames in memory reserved ahead in large blocks (core/snapshot_frames.h),
// each frame the difference of its field from one stored just before it
// (core/snapshot_encoder.h).
//
// Compression on a worker: a store then only copies the packed field into a queue and returns;
// the store's own thread encodes the fields in the order they came and files them. A read of an
// entry whose field is still queued takes it from the queue; any other read waits at most for
// the one field being filed. A store that finds the queue full, and a wait for it to empty,
// file the queued fields on the storing thread unless the worker is filing one that moment, so
// a worker that the system does not run holds nothing up. Every memory the worker may need is
// taken by the storing thread before a field is handed over, so a store that cannot have it
// fails at once with nothing changed, and the worker never fails. A field that comes after a
// pause (a timed run's tick) is compressed at once by the storing thread, which then spends no
// system call to wake the worker. Inline compression (the default) compresses every field as it
// is stored.
//
// One thread stores and reads (the GUI thread); the worker is the store's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/memory_budget.h"
#include "core/snapshot.h"
#include "core/snapshot_frames.h"

namespace life {

class SnapshotStore {
public:
    static constexpr std::size_t kBlockBytes = SnapshotFrames::kBlockBytes;
    // Fields handed over and not yet filed, at most; a store waits for room beyond.
    static constexpr int kQueuedFields = 31;

    enum class Compression { kInline, kOnWorker };

    explicit SnapshotStore(Compression compression = Compression::kInline);
    ~SnapshotStore();
    SnapshotStore(SnapshotStore&& other) noexcept;
    SnapshotStore& operator=(SnapshotStore&& other) noexcept;

    int size() const { return m_size; }

    // Where the blocks come from: `bytes` bytes, or nullptr or std::bad_alloc when they cannot
    // be had. The system's heap unless a test, to see the store run out of memory, gives one
    // that refuses; an empty one restores the heap.
    using BlockAllocator = SnapshotFrames::BlockAllocator;
    void setBlockAllocator(BlockAllocator allocator);
    // Whether a new block may be taken besides those held (the system's share by default).
    void setMemoryBudget(MemoryBudget budget);

    // Makes room for the bookkeeping of `entries` entries and for the next store. Raises
    // toolkit::OutOfMemoryError with nothing changed when the memory cannot be had or the
    // budget refuses it.
    void reserve(int entries);
    // Keeps the entries that fit, new ones are empty fields; call reserve(entries) first.
    void resize(int entries) noexcept;

    // Makes sure the next store cannot fail: room in the queue, and room in the blocks for the
    // largest frame of every field queued and of the next. Raises toolkit::OutOfMemoryError
    // with nothing changed.
    void prepareStore();
    // Replaces entry g (0 <= g < size()) by the snapshot; prepares the store first where
    // prepareStore() has not. Raises toolkit::OutOfMemoryError, with nothing changed, when
    // prepareStore() does.
    void store(int g, const PackedWorld& snapshot);

    // Entry g (0 <= g < size()) unpacked into `out`.
    void load(int g, PackedWorld& out) const;

    // Bytes in the frames that entries need, and bytes of the blocks held for them, once every
    // field handed over is filed.
    using Usage = SnapshotFrames::Usage;
    Usage usage() const;
    // Waits until the worker has filed every field handed over.
    void drain() const;

private:
    struct Shared;

    Shared& shared();

    std::unique_ptr<Shared> m_shared;
    int m_size = 0;
};

}  // namespace life
