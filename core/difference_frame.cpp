// The image and the frame's room are made on the stack (about 41 kB), so a frame allocates only
// its own bytes. Unlike the run's history, whose store is timed per generation, a frame is made
// once per edit: LZ4 runs at its tightest setting unless asked to be quick, on every image.
#include "core/difference_frame.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "core/snapshot_image.h"
#include "toolkit/errors.h"

namespace life {
namespace {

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
    FrameRoom room;
    const FrameBytes bytes =
        frameOfImage(field, base, image.data(), imageWords, {accelerationFor(packing), 0}, room);
    frame.m_form = bytes.form;
    frame.m_bytes = copyOf(bytes.bytes, bytes.size);
    frame.m_size = bytes.size;
    return frame;
}

void DifferenceFrame::applyTo(PackedWorld& field) const {
    if (m_size == 0) return;
    SnapshotImage image;
    if (!applyFrame({m_form, m_size, m_bytes.get()}, image, field))
        throw std::logic_error("undo frame damaged");
}

}  // namespace life
