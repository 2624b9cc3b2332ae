#include "core/snapshot_frames.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/snapshot_image.h"
#include "toolkit/errors.h"

namespace life {
namespace {

constexpr std::size_t kLargestFrame = kFrameRoomBytes;
// Frames begin at multiples of four bytes, so that an image can be read in place.
constexpr std::size_t kFrameAlignment = alignof(uint32_t);
constexpr std::size_t kLargestFrameRoom = kLargestFrame + kFrameAlignment - 1;
constexpr int kFramesPerBlock = static_cast<int>(SnapshotFrames::kBlockBytes / kLargestFrameRoom);
static_assert(kFramesPerBlock >= SnapshotFrames::kFramesReservedAtMost);

// Taken without writing them: the system supplies the pages as frames are written.
std::unique_ptr<unsigned char[]> systemBlock(std::size_t bytes) {
    return std::make_unique_for_overwrite<unsigned char[]>(bytes);
}

template <typename Action>
void orOutOfMemory(Action action) {
    try {
        action();
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    } catch (const std::length_error&) {
        throw toolkit::OutOfMemoryError();
    }
}

}  // namespace

SnapshotFrames::SnapshotFrames() : m_allocateBlock(systemBlock) {}
SnapshotFrames::~SnapshotFrames() = default;

void SnapshotFrames::setBlockAllocator(BlockAllocator allocator) {
    m_allocateBlock = allocator ? std::move(allocator) : BlockAllocator(systemBlock);
}

void SnapshotFrames::reserve(int entries) {
    orOutOfMemory([&] {
        m_entries.reserve(static_cast<std::size_t>(entries));
        if (!m_cache) {
            m_cache = std::make_unique_for_overwrite<ReadCache>();
            m_cache->node.fill(-1);
            m_cache->used.fill(0);
            m_cache->clock = 0;
        }
    });
}

void SnapshotFrames::resize(int entries) noexcept {
    for (int g = entries; g < size(); ++g) drop(m_entries[g]);
    m_entries.resize(static_cast<std::size_t>(entries), -1);
}

bool SnapshotFrames::fitsInOpenBlock(int frames) const {
    if (m_openBlock < 0) return false;
    const Block& block = m_blocks[m_openBlock];
    return (kBlockBytes - block.used) / kLargestFrameRoom >= static_cast<std::size_t>(frames);
}

int SnapshotFrames::spareBlock() const {
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        if (static_cast<int>(b) != m_openBlock && m_blocks[b].bytes && m_blocks[b].used == 0)
            return static_cast<int>(b);
    }
    return -1;
}

// Slots for the nodes come first, so that a refused block leaves only unused capacity behind.
void SnapshotFrames::reserveFrames(int frames) {
    const std::size_t wanted = static_cast<std::size_t>(frames);
    if (m_freeNodes.size() + (m_nodes.capacity() - m_nodes.size()) < wanted) {
        orOutOfMemory([&] {
            const std::size_t room = std::max(m_nodes.size() + wanted + 64, 2 * m_nodes.capacity());
            m_nodes.reserve(room);
            m_freeNodes.reserve(room);
        });
    }
    if (fitsInOpenBlock(frames) || spareBlock() >= 0) return;
    takeBlock();
}

int SnapshotFrames::room() const {
    const std::size_t slots = m_freeNodes.size() + (m_nodes.capacity() - m_nodes.size());
    std::size_t frames = spareBlock() >= 0 ? kFramesPerBlock : 0;
    if (m_openBlock >= 0) frames += (kBlockBytes - m_blocks[m_openBlock].used) / kLargestFrameRoom;
    return static_cast<int>(std::min(slots, frames));
}

// A new block for the spare, or the open one when there is none; the budget is asked first.
void SnapshotFrames::takeBlock() {
    auto unused = std::find_if(m_blocks.begin(), m_blocks.end(),
                               [](const Block& block) { return !block.bytes; });
    std::unique_ptr<unsigned char[]> bytes;
    orOutOfMemory([&] {
        if (unused == m_blocks.end()) {
            m_blocks.reserve(m_blocks.size() + 1);
            unused = m_blocks.end();
        }
        if (!m_budget.allows(usage().blocks, kBlockBytes)) throw toolkit::OutOfMemoryError();
        bytes = m_allocateBlock(kBlockBytes);
    });
    if (!bytes) throw toolkit::OutOfMemoryError();
    if (unused == m_blocks.end()) unused = m_blocks.emplace(m_blocks.end());  // within capacity
    unused->bytes = std::move(bytes);
    unused->used = unused->live = 0;
    if (m_openBlock < 0) m_openBlock = static_cast<int>(unused - m_blocks.begin());
}

SnapshotFrames::Frame SnapshotFrames::writeFrame(const EncodedSnapshot& encoded) noexcept {
    if (!fitsInOpenBlock(1)) {
        const int previous = m_openBlock;
        m_openBlock = spareBlock();  // reserveFrames() made sure there is one
        if (previous >= 0 && m_blocks[previous].live == 0) retireBlock(previous);
    }
    Block& block = m_blocks[m_openBlock];
    const std::size_t offset =
        (block.used + kFrameAlignment - 1) / kFrameAlignment * kFrameAlignment;
    const FrameBytes& frame = encoded.frame;
    std::memcpy(block.bytes.get() + offset, frame.bytes, frame.size);
    block.used = offset + frame.size;
    block.live += frame.size;
    return Frame{static_cast<uint32_t>(m_openBlock), static_cast<uint32_t>(offset), frame.size,
                 frame.form};
}

int SnapshotFrames::newNode() noexcept {
    if (!m_freeNodes.empty()) {
        const int node = m_freeNodes.back();
        m_freeNodes.pop_back();
        return node;
    }
    m_nodes.emplace_back();  // within the capacity reserveFrames() made
    return static_cast<int>(m_nodes.size()) - 1;
}

int SnapshotFrames::file(int g, const EncodedSnapshot& encoded) noexcept {
    int node = -1;
    switch (encoded.kind) {
        case EncodedSnapshot::Kind::kEmpty:
            break;
        case EncodedSnapshot::Kind::kSameAsBase:
            node = encoded.base;
            hold(node);
            break;
        case EncodedSnapshot::Kind::kFrame:
            node = newNode();
            m_nodes[node] = Node{writeFrame(encoded), encoded.base, 1};
            hold(encoded.base);
            break;
    }
    // Held before the entry drops what it had, which may be the same node or its base.
    drop(m_entries[g]);
    m_entries[g] = node;
    return node;
}

void SnapshotFrames::hold(int node) noexcept {
    if (node >= 0) ++m_nodes[node].holds;
}

void SnapshotFrames::drop(int node) noexcept {
    while (node >= 0 && --m_nodes[node].holds == 0) {
        Node& gone = m_nodes[node];
        releaseFrame(gone.frame);
        if (const int slot = m_cache ? cachedSlot(node) : -1; slot >= 0) {
            m_cache->node[slot] = -1;
            m_cache->used[slot] = 0;
        }
        m_freeNodes.push_back(node);  // within the capacity reserveFrames() made
        node = std::exchange(gone.base, -1);
    }
}

void SnapshotFrames::releaseFrame(const Frame& frame) noexcept {
    Block& block = m_blocks[frame.block];
    block.live -= frame.size;
    if (block.live > 0) return;
    if (static_cast<int>(frame.block) == m_openBlock) {
        block.used = 0;  // nothing in it is needed any more: fill it again from the front
    } else {
        retireBlock(frame.block);
    }
}

// A block none of whose frames is needed becomes the spare, or goes back to the system when
// there is a spare already.
void SnapshotFrames::retireBlock(uint32_t block) noexcept {
    m_blocks[block].used = 0;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        if (b != block && static_cast<int>(b) != m_openBlock && m_blocks[b].bytes &&
            m_blocks[b].used == 0) {
            m_blocks[block].bytes.reset();
            return;
        }
    }
}

// XOR is its own inverse and order does not matter: the frames on the way up are applied as
// they come, and a node read lately ends the way with its whole field.
void SnapshotFrames::load(int g, PackedWorld& out) const {
    const int target = m_entries[g];
    if (target < 0) {
        out = PackedWorld{};
        return;
    }
    if (loadFromCache(target, out)) return;
    out = PackedWorld{};
    for (int node = target; node >= 0; node = m_nodes[node].base) {
        if (const int slot = cachedSlot(node); slot >= 0) {
            const PackedWorld& field = m_cache->field[slot];
            for (int w = 0; w < kPackedWords; ++w) out.words[w] ^= field.words[w];
            break;
        }
        applyFrame(m_nodes[node].frame, out);
    }
    remember(target, out);
}

int SnapshotFrames::cachedSlot(int node) const {
    const auto& nodes = m_cache->node;
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

bool SnapshotFrames::loadFromCache(int node, PackedWorld& out) const {
    ReadCache& cache = *m_cache;
    if (const int slot = cachedSlot(node); slot >= 0) {
        out = cache.field[slot];
        cache.used[slot] = ++cache.clock;
        return true;
    }
    for (int slot = 0; slot < ReadCache::kSlots; ++slot) {
        const int child = cache.node[slot];
        if (child < 0 || m_nodes[child].base != node) continue;
        out = cache.field[slot];
        applyFrame(m_nodes[child].frame, out);
        remember(node, out);
        return true;
    }
    return false;
}

void SnapshotFrames::remember(int node, const PackedWorld& field) const {
    ReadCache& cache = *m_cache;
    const int slot = static_cast<int>(std::min_element(cache.used.begin(), cache.used.end()) -
                                      cache.used.begin());
    cache.node[slot] = node;
    cache.used[slot] = ++cache.clock;
    cache.field[slot] = field;
}

void SnapshotFrames::applyFrame(const Frame& frame, PackedWorld& out) const {
    const FrameBytes bytes{frame.form, frame.size,
                           m_blocks[frame.block].bytes.get() + frame.offset};
    if (!life::applyFrame(bytes, m_cache->image, out))
        throw std::logic_error("history frame damaged");
}

SnapshotFrames::Usage SnapshotFrames::usage() const {
    Usage usage;
    for (const Block& block : m_blocks) {
        usage.frames += block.live;
        if (block.bytes) usage.blocks += kBlockBytes;
    }
    return usage;
}

}  // namespace life
