// The image and the packed bytes are made on the stack (about 41 kB), so a frame allocates only
// its own bytes. Unlike the run's history, whose store is timed per generation, a frame is made
// once per edit: LZ4 runs at its tightest setting unless asked to be quick, and every form is
// weighed.
#include "core/difference_frame.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/snapshot_image.h"
#include "toolkit/errors.h"

namespace life {
namespace {

constexpr int kLargestImageBytes = static_cast<int>(sizeof(uint32_t)) * kLargestImageWords;
int accelerationFor(DifferenceFrame::Packing packing) {
    return packing == DifferenceFrame::Packing::kTight ? 1 : 64;
}

std::unique_ptr<unsigned char[]> copyOf(const void* bytes, std::size_t size) {
    try {
        std::unique_ptr<unsigned char[]> copy(new unsigned char[size]);
        std::memcpy(copy.get(), bytes, size);
        return copy;
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
}

}  // namespace

DifferenceFrame DifferenceFrame::between(const PackedWorld& field, const PackedWorld& base,
                                         Packing packing) {
    SnapshotImage image;
    const int imageWords = imageOfDifference(field, base, image.data());
    DifferenceFrame frame;
    if (imageWords == kImageMapWords) return frame;  // no difference
    const int imageBytes = imageWords * static_cast<int>(sizeof(uint32_t));
    // LZ4 is kept only when it is shorter than both other forms.
    const int longest = std::min(imageBytes, kPackedBytes) - 1;
    char packed[LZ4_COMPRESSBOUND(kLargestImageBytes)];
    const int packedBytes = LZ4_compress_fast(reinterpret_cast<const char*>(image.data()), packed,
                                              imageBytes, longest, accelerationFor(packing));
    if (packedBytes > 0) {
        frame.m_form = Form::kPacked;
        frame.m_bytes = copyOf(packed, static_cast<std::size_t>(packedBytes));
        frame.m_size = static_cast<uint32_t>(packedBytes);
    } else if (imageBytes <= kPackedBytes) {
        frame.m_form = Form::kImage;
        frame.m_bytes = copyOf(image.data(), static_cast<std::size_t>(imageBytes));
        frame.m_size = static_cast<uint32_t>(imageBytes);
    } else {
        PackedWorld whole;
        for (int w = 0; w < kPackedWords; ++w) whole.words[w] = field.words[w] ^ base.words[w];
        frame.m_form = Form::kWhole;
        frame.m_bytes = copyOf(whole.words.data(), kPackedBytes);
        frame.m_size = kPackedBytes;
    }
    return frame;
}

void DifferenceFrame::applyTo(PackedWorld& field) const {
    if (m_size == 0) return;
    if (m_form == Form::kWhole) {
        if (m_size != kPackedBytes) throw std::logic_error("undo frame damaged");
        PackedWorld whole;
        std::memcpy(whole.words.data(), m_bytes.get(), kPackedBytes);
        for (int w = 0; w < kPackedWords; ++w) field.words[w] ^= whole.words[w];
        return;
    }
    SnapshotImage image;
    int imageBytes = -1;
    if (m_form == Form::kPacked) {
        imageBytes = LZ4_decompress_safe(reinterpret_cast<const char*>(m_bytes.get()),
                                         reinterpret_cast<char*>(image.data()),
                                         static_cast<int>(m_size), kLargestImageBytes);
    } else if (m_size <= static_cast<uint32_t>(kLargestImageBytes)) {
        std::memcpy(image.data(), m_bytes.get(), m_size);
        imageBytes = static_cast<int>(m_size);
    }
    const bool whole = imageBytes >= 0 && imageBytes % static_cast<int>(sizeof(uint32_t)) == 0 &&
                       applyImage(image, imageBytes / static_cast<int>(sizeof(uint32_t)), field);
    if (!whole) throw std::logic_error("undo frame damaged");
}

}  // namespace life
