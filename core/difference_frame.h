// One packed field kept compressed on its own, as the difference (XOR) from a base field the
// holder knows, in the history's frame forms (core/frame_bytes.h). The frame holds exactly the
// bytes it needs in an allocation of its own, so that a one-cell change costs a few dozen bytes and
// not a whole field; the undo steps are kept so (core/edit_history.h). A field against the empty
// field is the field itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/frame_bytes.h"
#include "core/snapshot.h"

namespace life {

class DifferenceFrame {
public:
    // The frame of no difference: it holds no bytes.
    DifferenceFrame() = default;

    // How hard LZ4 tries: tight for frames kept by the hundred, quick for one that is made
    // anew at every undo and of which there is one (LZ4 then packs what is mostly zero words
    // about as well, and a busy field's image some fifth less tightly, at a tenth of the time).
    enum class Packing : uint8_t { kTight, kQuick };

    // The frame of field XOR base. Raises toolkit::OutOfMemoryError when its bytes cannot be
    // had.
    static DifferenceFrame between(const PackedWorld& field, const PackedWorld& base,
                                   Packing packing = Packing::kTight);

    // XORs the difference into `field`: the base becomes the field and the field the base.
    void applyTo(PackedWorld& field) const;

    // The bytes the frame keeps (its allocation's size).
    std::size_t bytes() const { return m_size; }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    uint32_t m_size = 0;
    FrameForm m_form = FrameForm::kPacked;
};

}  // namespace life
