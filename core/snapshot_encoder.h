// How a stored field becomes a frame: as its difference (XOR) from one of the two fields stored
// just before it, whichever differs in fewer words, or from the empty field once the way to a
// root would grow longer than kMaxDepth frames. The field two before cancels what has period 2,
// the bulk of a settled field's changes; the one before holds least of what a busy field
// changes. The difference is turned into an image (a presence map of its non-zero words, then
// those words, core/snapshot_image.h) and the image packed by LZ4; when nearly every word
// differs, the frame is the whole difference without a map.
//
// The encoder keeps the two fields, and a hold on their nodes so that they stay readable. It
// touches no shared state in encode(), so that the snapshot store's worker can encode while the
// history is read; file() and forget() work on the frames, which the caller has locked.
#pragma once

#include <array>
#include <memory>

#include "core/frame_bytes.h"
#include "core/snapshot.h"
#include "core/snapshot_frames.h"

namespace life {

class SnapshotEncoder {
public:
    // The longest way from an entry's node to its root: a read applies up to this many frames.
    static constexpr int kMaxDepth = 32;

    using Packing = FramePacking;
    // Where the tick itself pays for the packing: LZ4 gives up sooner, and long images, on which
    // it saves a fifth at most, are kept as they are.
    static constexpr Packing kQuickPacking{8, 512};
    // On a thread of its own: every image packed as tight as LZ4 packs.
    static constexpr Packing kTightPacking{1, 0};
    // Where the tick pays but has time to spare (a timed run): short images packed tight, long
    // ones kept as they are.
    static constexpr Packing kUnhurriedPacking{1, 512};

    SnapshotEncoder();
    ~SnapshotEncoder();

    // Encodes the field against the fields filed before it; valid until the next call.
    const EncodedSnapshot& encode(const PackedWorld& field, const Packing& packing);
    // Files what encode() made as entry g, and makes its field a base for the next one.
    void file(int g, SnapshotFrames& frames) noexcept;
    // Lets go of the bases, so that their frames can go; the next field is encoded as a root.
    void forget(SnapshotFrames& frames) noexcept;

private:
    struct Base {
        int node = -1;  // -1: the empty field
        int depth = -1;
        int field = 0;  // which of the room's fields holds it
    };
    struct Room;

    const PackedWorld& fieldOf(const Base& base) const;  // the empty field for node -1
    int imageAgainst(const PackedWorld& field, const Base& base, uint32_t* image) const;
    void encodeImage(const PackedWorld& field, const Base& base, const uint32_t* image, int words,
                     const Packing& packing);

    std::unique_ptr<Room> m_room;
    std::array<Base, 2> m_bases;  // [0] the field filed last, [1] the one before
    Base m_next;                  // the field encode() looked at, as a base once it is filed
    EncodedSnapshot m_encoded;
};

}  // namespace life
