#include "core/edit_history.h"

#include <new>

#include "toolkit/errors.h"

namespace life {

namespace {

const PackedWorld kEmptyField{};

PackedWorld packed(const WorldGrid& world) {
    PackedWorld snapshot;
    PackWorld(world, snapshot);
    return snapshot;
}

}  // namespace

void EditHistory::beginEdit(const WorldGrid& world) {
    m_inStepRow = false;
    settle(world);
    m_pending = packed(world);
}

void EditHistory::beginSingleStep(const WorldGrid& world) {
    if (m_inStepRow) return;
    beginEdit(world);
    m_inStepRow = true;
}

// The step's frame goes on top of the undo list against the field it left, which becomes the
// anchor; the list's newest so far is kept against the step's field instead of the anchor when
// the field changed between the two.
void EditHistory::settle(const WorldGrid& world) {
    if (!m_pending) return;
    const PackedWorld before = *m_pending;
    m_pending.reset();
    const PackedWorld after = packed(world);
    if (before == after) return;
    if (m_keptSteps > 0) {
        DifferenceFrame step = DifferenceFrame::between(before, after);
        std::optional<DifferenceFrame> newest;
        if (!m_undo.empty()) {
            const PackedWorld anchor = anchorField();
            if (anchor != before) newest = newestAgainst(m_undo, anchor, before);
        }
        DifferenceFrame anchor =
            DifferenceFrame::between(after, kEmptyField, DifferenceFrame::Packing::kQuick);
        makeRoom(m_undo);
        if (newest) m_undo[m_undo.size() - 2] = std::move(*newest);
        m_undo.back() = std::move(step);
        m_anchor = std::move(anchor);
        dropBeyondLimit(m_undo);
    }
    m_redo.clear();
}

bool EditHistory::undo(WorldGrid& world) {
    settle(world);
    return travel(m_undo, m_redo, world);
}

bool EditHistory::redo(WorldGrid& world) {
    settle(world);
    return travel(m_redo, m_undo, world);
}

// The newest fields of `from` that equal the current field are passed over; the next one, the
// target, becomes the anchor, against which the field below it is kept already. The current
// field goes onto `to` against the target: when it is the anchor's field and nothing was passed
// over, that frame is the one `from` kept for the target, and the newest of `to` is kept against
// it already. Everything that can fail is done before anything changes.
bool EditHistory::travel(Steps& from, Steps& to, WorldGrid& world) {
    m_inStepRow = false;
    if (from.empty()) return false;
    const PackedWorld current = packed(world);
    const PackedWorld anchor = anchorField();
    PackedWorld target = anchor;
    std::size_t passed = 0;
    for (;; ++passed) {
        if (passed == from.size()) {
            from.clear();
            if (to.empty()) m_anchor = DifferenceFrame{};
            return false;
        }
        from[from.size() - 1 - passed].applyTo(target);
        if (target != current) break;
    }
    const bool frameMoves = passed == 0 && current == anchor;
    DifferenceFrame currentFrame;
    if (!frameMoves) currentFrame = DifferenceFrame::between(current, target);
    std::optional<DifferenceFrame> newest;
    if (current != anchor && !to.empty()) newest = newestAgainst(to, anchor, current);
    DifferenceFrame newAnchor =
        DifferenceFrame::between(target, kEmptyField, DifferenceFrame::Packing::kQuick);
    makeRoom(to);
    if (newest) to[to.size() - 2] = std::move(*newest);
    to.back() = frameMoves ? std::move(from.back()) : std::move(currentFrame);
    from.erase(from.end() - static_cast<std::ptrdiff_t>(passed + 1), from.end());
    m_anchor = std::move(newAnchor);
    dropBeyondLimit(to);
    UnpackWorld(world, target);
    return true;
}

void EditHistory::makeRoom(Steps& steps) {
    try {
        steps.emplace_back();
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
}

void EditHistory::dropBeyondLimit(Steps& steps) noexcept {
    while (steps.size() > m_keptSteps) steps.pop_front();
}

PackedWorld EditHistory::anchorField() const {
    PackedWorld field{};
    m_anchor.applyTo(field);
    return field;
}

DifferenceFrame EditHistory::newestAgainst(const Steps& steps, const PackedWorld& anchor,
                                           const PackedWorld& base) const {
    PackedWorld newest = anchor;
    steps.back().applyTo(newest);
    return DifferenceFrame::between(newest, base);
}

}  // namespace life
