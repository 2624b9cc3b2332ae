// The frames of the history's snapshots: an array of entries, each an empty field or a node, and
// the nodes, each a frame in memory reserved ahead in large blocks, kept as the bitwise
// difference (XOR) of its field from the field of its base node (or from the empty field, for a
// root). An entry's field is the XOR of the frames on the way from its node to the root. What
// the frames hold and how the bases are chosen is the encoder's business
// (core/snapshot_encoder.h); this holds and reads them.
//
// A node lives while an entry, a node based on it or the encoder holds it: an entry that is
// overwritten drops its node, and a node nothing holds gives back its frame and drops its base.
// Blocks are filled front to back; a block whose every frame is gone becomes the spare block (one
// is kept, further ones go back to the system). Their bytes are not written before a frame is:
// the system supplies a page when the compression writes to it first, not on the thread that
// asks for room.
//
// Not thread-safe: the snapshot store (core/snapshot_store.h) locks around every call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/frame_bytes.h"
#include "core/memory_budget.h"
#include "core/snapshot.h"
#include "core/snapshot_image.h"

namespace life {

// One field as the encoder hands it over: the empty field, the same field as a node, or a
// frame of its difference from a node (-1: from the empty field).
struct EncodedSnapshot {
    enum class Kind : uint8_t { kEmpty, kSameAsBase, kFrame };
    Kind kind = Kind::kEmpty;
    int base = -1;
    FrameBytes frame;  // of a kFrame
};

class SnapshotFrames {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    SnapshotFrames();
    ~SnapshotFrames();
    SnapshotFrames(const SnapshotFrames&) = delete;
    SnapshotFrames& operator=(const SnapshotFrames&) = delete;

    // The most frames reserveFrames() makes room for at once.
    static constexpr int kFramesReservedAtMost = 32;

    // See SnapshotStore::setBlockAllocator.
    using BlockAllocator = std::function<std::unique_ptr<unsigned char[]>(std::size_t bytes)>;
    void setBlockAllocator(BlockAllocator allocator);
    void setMemoryBudget(MemoryBudget budget) { m_budget = std::move(budget); }

    int size() const { return static_cast<int>(m_entries.size()); }
    // Room for the bookkeeping of `entries` entries; raises toolkit::OutOfMemoryError with
    // nothing changed.
    void reserve(int entries);
    // Keeps the entries that fit, new ones are empty fields; within what reserve() made room for.
    void resize(int entries) noexcept;

    // Makes sure `frames` more frames (at most kFramesReservedAtMost) can be filed without taking
    // memory: node slots, and room in the open block or a spare block. Raises
    // toolkit::OutOfMemoryError with nothing changed when the memory cannot be had or the budget
    // refuses it.
    void reserveFrames(int frames);
    // How many more frames can be filed now without taking memory (the least of the node slots
    // and the room in the open and the spare block). Filing uses this room up one frame at a
    // time; nothing else makes it smaller.
    int room() const;
    // Replaces entry g by the encoded field, within the room reserveFrames() made; returns the
    // node that now holds its field (-1: the empty field).
    int file(int g, const EncodedSnapshot& encoded) noexcept;
    // A hold of one's own on a node (-1: none), which keeps its field readable as a base.
    void hold(int node) noexcept;
    void drop(int node) noexcept;

    // Entry g unpacked into `out`. Raises std::logic_error should a frame be damaged.
    void load(int g, PackedWorld& out) const;

    struct Usage {
        std::size_t frames = 0, blocks = 0;
    };
    Usage usage() const;

private:
    struct Frame {
        uint32_t block = 0, offset = 0, size = 0;
        FrameForm form = FrameForm::kPacked;
    };
    struct Node {
        Frame frame;
        int base = -1;
        int holds = 0;
    };
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t used = 0, live = 0;
    };
    // The fields of the nodes read last, so that reading one again costs a copy, and reading
    // one next to them (Back and Forward, the same phase of a cycle) a frame or a few.
    struct ReadCache {
        static constexpr int kSlots = 8;
        std::array<int, kSlots> node;
        std::array<uint64_t, kSlots> used;  // when each slot was read last
        std::array<PackedWorld, kSlots> field;
        uint64_t clock = 0;
        SnapshotImage image;  // a frame unpacked
    };

    bool fitsInOpenBlock(int frames) const;
    int spareBlock() const;
    void takeBlock();
    Frame writeFrame(const EncodedSnapshot& encoded) noexcept;
    int newNode() noexcept;
    void releaseFrame(const Frame& frame) noexcept;
    void retireBlock(uint32_t block) noexcept;
    // XORs the field the frame holds into `out`.
    void applyFrame(const Frame& frame, PackedWorld& out) const;
    int cachedSlot(int node) const;
    // Whether `out` could be had from a cached field: the node's own, or a node based on it.
    bool loadFromCache(int node, PackedWorld& out) const;
    void remember(int node, const PackedWorld& field) const;

    std::vector<int> m_entries;  // the node of each entry, -1: the empty field
    std::vector<Node> m_nodes;
    std::vector<int> m_freeNodes;
    std::vector<Block> m_blocks;
    int m_openBlock = -1;  // the block frames go into
    BlockAllocator m_allocateBlock;
    MemoryBudget m_budget;
    std::unique_ptr<ReadCache> m_cache;  // made on first read; mutable for the const reads
};

}  // namespace life
