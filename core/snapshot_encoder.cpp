#include "core/snapshot_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "core/snapshot_image.h"

namespace life {
namespace {

const PackedWorld kEmptyField{};

bool allZero(const PackedWorld& snapshot) {
    return std::all_of(snapshot.words.begin(), snapshot.words.end(),
                       [](uint32_t word) { return word == 0; });
}

}  // namespace

struct SnapshotEncoder::Room {
    std::array<PackedWorld, 3> fields;  // the two bases, and the field being encoded
    std::array<SnapshotImage, 2> images;
    FrameRoom packed;  // the frame's bytes, unless they are the image itself
};

SnapshotEncoder::SnapshotEncoder() : m_room(std::make_unique<Room>()) {
    m_bases[0].field = 0;
    m_bases[1].field = 1;
}

SnapshotEncoder::~SnapshotEncoder() = default;

const PackedWorld& SnapshotEncoder::fieldOf(const Base& base) const {
    return base.node < 0 ? kEmptyField : m_room->fields[base.field];
}

int SnapshotEncoder::imageAgainst(const PackedWorld& field, const Base& base,
                                  uint32_t* image) const {
    return imageOfDifference(field, fieldOf(base), image);
}

const EncodedSnapshot& SnapshotEncoder::encode(const PackedWorld& field, const Packing& packing) {
    Room& room = *m_room;
    // The one field of the three that is no base.
    m_next = Base{-1, -1, 3 - m_bases[0].field - m_bases[1].field};
    room.fields[m_next.field] = field;
    m_encoded = EncodedSnapshot{};
    if (allZero(field)) return m_encoded;

    // The field two before first: of equal images, the one that cancels period 2 is kept.
    int best = -1, bestWords = 0;
    for (int b : {1, 0}) {
        const Base& base = m_bases[b];
        if (base.depth >= kMaxDepth || (b == 0 && best == 1 && base.node == m_bases[1].node))
            continue;
        const int words = imageAgainst(field, base, room.images[b].data());
        if (words == kImageMapWords && base.node >= 0) {
            m_encoded.kind = EncodedSnapshot::Kind::kSameAsBase;
            m_encoded.base = base.node;
            m_next.node = base.node;
            m_next.depth = base.depth;
            return m_encoded;
        }
        if (best < 0 || words < bestWords) best = b, bestWords = words;
    }
    if (best < 0) {
        const Base root;
        encodeImage(field, root, room.images[0].data(),
                    imageAgainst(field, root, room.images[0].data()), packing);
    } else {
        encodeImage(field, m_bases[best], room.images[best].data(), bestWords, packing);
    }
    return m_encoded;
}

void SnapshotEncoder::encodeImage(const PackedWorld& field, const Base& base, const uint32_t* image,
                                  int words, const Packing& packing) {
    m_encoded.kind = EncodedSnapshot::Kind::kFrame;
    m_encoded.base = base.node;
    m_next.depth = base.depth + 1;
    m_encoded.frame = frameOfImage(field, fieldOf(base), image, words, packing, m_room->packed);
}

void SnapshotEncoder::file(int g, SnapshotFrames& frames) noexcept {
    const int node = frames.file(g, m_encoded);
    if (m_encoded.kind == EncodedSnapshot::Kind::kFrame) m_next.node = node;
    frames.hold(m_next.node);
    frames.drop(m_bases[1].node);
    m_bases[1] = m_bases[0];
    m_bases[0] = m_next;
}

void SnapshotEncoder::forget(SnapshotFrames& frames) noexcept {
    for (Base& base : m_bases) {
        frames.drop(base.node);
        base.node = -1;
        base.depth = -1;
    }
}

}  // namespace life
