#include "core/frame_bytes.h"

#include <lz4.h>

#include <cstring>

namespace life {

static_assert(kFrameRoomBytes == LZ4_COMPRESSBOUND(kLargestImageBytes));
static_assert(kFrameRoomBytes >= kPackedBytes);

FrameBytes frameOfImage(const PackedWorld& field, const PackedWorld& base, const uint32_t* image,
                        int words, const FramePacking& packing, FrameRoom& room) {
    const int imageBytes = words * static_cast<int>(sizeof(uint32_t));
    const bool whole = words > kPackedWords;
    const bool packs =
        packing.longestPackedImageWords == 0 || words < packing.longestPackedImageWords;
    if (packs) {
        // LZ4 stops where it would not be shorter than the unpacked form; its state is on the
        // stack.
        const int unpackedBytes = whole ? kPackedBytes : imageBytes;
        const int packed = LZ4_compress_fast(reinterpret_cast<const char*>(image), room.data(),
                                             imageBytes, unpackedBytes - 1, packing.acceleration);
        if (packed > 0)
            return {FrameForm::kPacked, static_cast<uint32_t>(packed),
                    reinterpret_cast<const unsigned char*>(room.data())};
    }
    if (!whole)
        return {FrameForm::kImage, static_cast<uint32_t>(imageBytes),
                reinterpret_cast<const unsigned char*>(image)};
    for (int w = 0; w < kPackedWords; ++w) {
        const uint32_t difference = field.words[w] ^ base.words[w];
        std::memcpy(room.data() + w * sizeof(uint32_t), &difference, sizeof(uint32_t));
    }
    return {FrameForm::kWhole, kPackedBytes, reinterpret_cast<const unsigned char*>(room.data())};
}

bool applyFrame(const FrameBytes& frame, SnapshotImage& image, PackedWorld& out) {
    if (frame.form == FrameForm::kWhole) {
        if (frame.size != kPackedBytes) return false;
        for (int w = 0; w < kPackedWords; ++w) {
            uint32_t difference;
            std::memcpy(&difference, frame.bytes + w * sizeof(uint32_t), sizeof(uint32_t));
            out.words[w] ^= difference;
        }
        return true;
    }
    int size = -1;
    if (frame.form == FrameForm::kPacked) {
        size = LZ4_decompress_safe(reinterpret_cast<const char*>(frame.bytes),
                                   reinterpret_cast<char*>(image.data()),
                                   static_cast<int>(frame.size), kLargestImageBytes);
    } else if (frame.size <= static_cast<uint32_t>(kLargestImageBytes)) {
        std::memcpy(image.data(), frame.bytes, frame.size);
        size = static_cast<int>(frame.size);
    }
    return size >= 0 && size % static_cast<int>(sizeof(uint32_t)) == 0 &&
           applyImage(image, size / static_cast<int>(sizeof(uint32_t)), out);
}

}  // namespace life
