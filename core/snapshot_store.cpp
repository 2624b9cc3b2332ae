#include "core/snapshot_store.h"

#include <zstd.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "toolkit/errors.h"

namespace life {
namespace {

// The fastest standard level: a difference frame is mostly zero runs, which every level packs
// alike, and the tick pays for the compression.
constexpr int kLevel = 1;
constexpr std::size_t kLargestFrame = ZSTD_COMPRESSBOUND(kPackedBytes);
static_assert(kLargestFrame <= SnapshotStore::kBlockBytes);

bool allZero(const PackedWorld& snapshot) {
    return std::all_of(snapshot.words.begin(), snapshot.words.end(),
                       [](uint32_t word) { return word == 0; });
}

void xorInto(PackedWorld& target, const PackedWorld& other) {
    for (int w = 0; w < kPackedWords; ++w) target.words[w] ^= other.words[w];
}

}  // namespace

struct SnapshotStore::Workspace {
    Workspace() : compressor(ZSTD_createCCtx()), decompressor(ZSTD_createDCtx()) {
        if (compressor == nullptr || decompressor == nullptr) {
            ZSTD_freeCCtx(compressor);
            ZSTD_freeDCtx(decompressor);
            throw std::bad_alloc();
        }
        warmUp();
    }
    ~Workspace() {
        ZSTD_freeCCtx(compressor);
        ZSTD_freeDCtx(decompressor);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The contexts take their working memory at their first use: once here, so that the stores
    // of a run find it in place.
    void warmUp() {
        std::vector<unsigned char> frame(kLargestFrame);
        const std::size_t size = ZSTD_compressCCtx(compressor, frame.data(), frame.size(),
                                                   active.words.data(), kPackedBytes, kLevel);
        const bool packed = !ZSTD_isError(size) &&
                            ZSTD_decompressDCtx(decompressor, difference.words.data(), kPackedBytes,
                                                frame.data(), size) == kPackedBytes;
        if (!packed) {
            ZSTD_freeCCtx(compressor);
            ZSTD_freeDCtx(decompressor);
            throw std::bad_alloc();
        }
    }

    ZSTD_CCtx* compressor;
    ZSTD_DCtx* decompressor;
    PackedWorld active;      // the field of the active keyframe
    PackedWorld difference;  // scratch for a difference frame
    PackedWorld cached;      // the field of keyframe cachedKeyframe, the last one unpacked
    int cachedKeyframe = -1;
};

SnapshotStore::SnapshotStore() = default;
SnapshotStore::~SnapshotStore() = default;

SnapshotStore::SnapshotStore(SnapshotStore&& other) noexcept {
    *this = std::move(other);
}

SnapshotStore& SnapshotStore::operator=(SnapshotStore&& other) noexcept {
    if (this == &other) return *this;
    m_entries = std::exchange(other.m_entries, {});
    m_keyframes = std::exchange(other.m_keyframes, {});
    m_freeKeyframes = std::exchange(other.m_freeKeyframes, {});
    m_blocks = std::exchange(other.m_blocks, {});
    m_openBlock = std::exchange(other.m_openBlock, 0);
    m_activeKeyframe = std::exchange(other.m_activeKeyframe, -1);
    m_activeEntry = std::exchange(other.m_activeEntry, -1);
    m_workspace = std::move(other.m_workspace);
    return *this;
}

void SnapshotStore::reserve(int entries) {
    try {
        if (!m_workspace) m_workspace = std::make_unique<Workspace>();
        const std::size_t wanted = static_cast<std::size_t>(entries);
        m_entries.reserve(wanted);
        // A store files its new keyframe before it drops the old one: one slot more.
        m_keyframes.reserve(wanted + 1);
        m_freeKeyframes.reserve(std::max(wanted + 1, m_keyframes.size()));
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    } catch (const std::length_error&) {
        throw toolkit::OutOfMemoryError();
    }
    if (entries > 0) ensureOpenBlock();
}

void SnapshotStore::resize(int entries) noexcept {
    for (int g = entries; g < size(); ++g) release(g);
    m_entries.resize(static_cast<std::size_t>(entries));
}

void SnapshotStore::prepareStore() {
    reserve(std::max(size(), 1));
}

// Opens a block with room for the largest frame when the open one has none: the spare block if
// there is one, else a new one. Its bytes are written once here, so that the system supplies
// their pages now and not during the ticks that fill them.
void SnapshotStore::ensureOpenBlock() {
    if (!m_blocks.empty() && kBlockBytes - m_blocks[m_openBlock].used >= kLargestFrame) return;
    const auto isFree = [this](const Block& block) {
        return &block != &m_blocks[m_openBlock] && block.used == 0;
    };
    auto chosen = std::find_if(m_blocks.begin(), m_blocks.end(),
                               [&](const Block& block) { return isFree(block) && block.bytes; });
    if (chosen == m_blocks.end()) chosen = std::find_if(m_blocks.begin(), m_blocks.end(), isFree);
    try {
        if (chosen == m_blocks.end()) {
            m_blocks.emplace_back();
            chosen = m_blocks.end() - 1;
        }
        if (!chosen->bytes) chosen->bytes = std::make_unique<unsigned char[]>(kBlockBytes);
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
    const uint32_t previous = m_openBlock;
    m_openBlock = static_cast<uint32_t>(chosen - m_blocks.begin());
    if (previous != m_openBlock && m_blocks[previous].live == 0) retireBlock(previous);
}

// With room for the largest frame, the library fails only for want of memory, which its
// context took when it was made; nothing has changed when it does.
SnapshotStore::Frame SnapshotStore::compress(const PackedWorld& snapshot) {
    Block& block = m_blocks[m_openBlock];
    const std::size_t size =
        ZSTD_compressCCtx(m_workspace->compressor, block.bytes.get() + block.used,
                          kBlockBytes - block.used, snapshot.words.data(), kPackedBytes, kLevel);
    if (ZSTD_isError(size)) throw toolkit::OutOfMemoryError();
    const Frame frame{m_openBlock, static_cast<uint32_t>(block.used), static_cast<uint32_t>(size)};
    block.used += size;
    block.live += size;
    return frame;
}

void SnapshotStore::decompress(const Frame& frame, PackedWorld& out) const {
    const unsigned char* source = m_blocks[frame.block].bytes.get() + frame.offset;
    const std::size_t size = ZSTD_decompressDCtx(m_workspace->decompressor, out.words.data(),
                                                 kPackedBytes, source, frame.size);
    if (size != kPackedBytes) throw std::logic_error("history frame damaged");
}

void SnapshotStore::store(int g, const PackedWorld& snapshot) {
    Entry next;
    if (allZero(snapshot)) {
        next.keyframe = -1;
    } else if (m_activeKeyframe >= 0 && m_activeEntry < g && g - m_activeEntry < kGroup) {
        if (!(snapshot == m_workspace->active)) {
            m_workspace->difference = snapshot;
            xorInto(m_workspace->difference, m_workspace->active);
            next.difference = compress(m_workspace->difference);
        }
        next.keyframe = m_activeKeyframe;
        ++m_keyframes[m_activeKeyframe].uses;
    } else {
        next.keyframe = newKeyframe(g, snapshot);
    }
    release(g);
    m_entries[g] = next;
}

int SnapshotStore::newKeyframe(int g, const PackedWorld& snapshot) {
    const Frame frame = compress(snapshot);
    int slot;
    if (!m_freeKeyframes.empty()) {
        slot = m_freeKeyframes.back();
        m_freeKeyframes.pop_back();
    } else {
        slot = static_cast<int>(m_keyframes.size());
        m_keyframes.emplace_back();  // within the capacity reserve() made
    }
    m_keyframes[slot] = Keyframe{frame, 1};
    m_activeKeyframe = slot;
    m_activeEntry = g;
    m_workspace->active = snapshot;
    return slot;
}

void SnapshotStore::load(int g, PackedWorld& out) const {
    const Entry& entry = m_entries[g];
    if (entry.keyframe < 0) {
        out = PackedWorld{};
        return;
    }
    loadKeyframe(entry.keyframe, out);
    if (entry.difference.size == 0) return;
    decompress(entry.difference, m_workspace->difference);
    xorInto(out, m_workspace->difference);
}

void SnapshotStore::loadKeyframe(int keyframe, PackedWorld& out) const {
    Workspace& workspace = *m_workspace;
    if (keyframe == m_activeKeyframe) {
        out = workspace.active;
        return;
    }
    if (keyframe != workspace.cachedKeyframe) {
        workspace.cachedKeyframe = -1;
        decompress(m_keyframes[keyframe].frame, workspace.cached);
        workspace.cachedKeyframe = keyframe;
    }
    out = workspace.cached;
}

void SnapshotStore::release(int g) noexcept {
    Entry& entry = m_entries[g];
    if (entry.keyframe < 0) return;
    if (entry.difference.size > 0) releaseFrame(entry.difference);
    Keyframe& keyframe = m_keyframes[entry.keyframe];
    if (--keyframe.uses == 0) {
        releaseFrame(keyframe.frame);
        m_freeKeyframes.push_back(entry.keyframe);  // within the capacity reserve() made
        if (m_activeKeyframe == entry.keyframe) m_activeKeyframe = -1;
        if (m_workspace->cachedKeyframe == entry.keyframe) m_workspace->cachedKeyframe = -1;
    }
    entry = Entry{};
}

void SnapshotStore::releaseFrame(const Frame& frame) noexcept {
    Block& block = m_blocks[frame.block];
    block.live -= frame.size;
    if (block.live > 0) return;
    if (frame.block == m_openBlock) {
        block.used = 0;  // nothing in it is needed any more: fill it again from the front
    } else {
        retireBlock(frame.block);
    }
}

// A block none of whose frames is needed becomes the spare, or goes back to the system when
// there is a spare already.
void SnapshotStore::retireBlock(uint32_t block) noexcept {
    m_blocks[block].used = 0;
    for (uint32_t b = 0; b < m_blocks.size(); ++b) {
        if (b != block && b != m_openBlock && m_blocks[b].bytes && m_blocks[b].used == 0) {
            m_blocks[block].bytes.reset();
            return;
        }
    }
}

SnapshotStore::Usage SnapshotStore::usage() const {
    Usage usage;
    for (const Block& block : m_blocks) {
        usage.frames += block.live;
        if (block.bytes) usage.blocks += kBlockBytes;
    }
    return usage;
}

}  // namespace life
