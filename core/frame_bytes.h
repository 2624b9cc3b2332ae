// A field kept as its difference (XOR) from a base field, in the fewest bytes of three forms: the
// image of the difference (core/snapshot_image.h) packed by LZ4, that image as it is, or the
// whole difference word for word when nearly every word differs and the image's map would only
// add to it. The history's frames (core/snapshot_frames.h) and the undo steps' frames
// (core/difference_frame.h) are made and read by these two functions.
#pragma once

#include <array>
#include <cstdint>

#include "core/snapshot.h"
#include "core/snapshot_image.h"

namespace life {

enum class FrameForm : uint8_t { kPacked, kImage, kWhole };

constexpr int kLargestImageBytes = static_cast<int>(sizeof(uint32_t)) * kLargestImageWords;
// Room for any frame's bytes: LZ4's bound for the largest image (LZ4_COMPRESSBOUND, checked
// where LZ4 is called), which also holds the whole difference.
constexpr int kFrameRoomBytes = kLargestImageBytes + kLargestImageBytes / 255 + 16;
using FrameRoom = std::array<char, kFrameRoomBytes>;

struct FramePacking {
    int acceleration = 1;  // LZ4's: higher gives up sooner on words it cannot pack
    // Images this long or longer are kept as they are, unpacked (0: every image is packed).
    int longestPackedImageWords = 0;
};

struct FrameBytes {
    FrameForm form = FrameForm::kPacked;
    uint32_t size = 0;
    const unsigned char* bytes = nullptr;  // in the image or the room given to frameOfImage
};

// The frame of field XOR base, whose image of `words` words is at hand: the image packed by LZ4
// (in `room`) where the packing allows it and that is shorter than the unpacked form, else the
// unpacked form: the image itself, or the whole difference (in `room`) when the image is longer.
FrameBytes frameOfImage(const PackedWorld& field, const PackedWorld& base, const uint32_t* image,
                        int words, const FramePacking& packing, FrameRoom& room);

// XORs the difference a frame holds into `out`, unpacking through `image`; false, with `out`
// unchanged, when the bytes are no frame of that form.
bool applyFrame(const FrameBytes& frame, SnapshotImage& image, PackedWorld& out);

}  // namespace life
