// The undo and redo of the user's edits of the field: every change made by hand (a click, a drag,
// New, Random, an Open, a paste) is one step, and so is the stretch of generations a run or a row
// of single steps computes, so that undo never leaves the user stuck on the field a run left.
//
// At most kKeptSteps can be undone, the oldest going first, and at most as many redone. The
// fields are kept compressed (core/difference_frame.h), each as its difference from its
// neighbour: in each list from the next newer field, the newest of both lists from one anchor,
// the field as the latest kept step or undo or redo left it. A one-cell edit so costs a few
// dozen bytes instead of a packed field's 20000, and only the anchor costs what a whole field
// does. An undo or redo from the anchor's field moves the frames between the lists as they
// are and compresses only the new anchor; a field changed since (Back, a cell set outside any
// step) costs two frames more. The fields given back are exactly those kept. The field of a
// begun step is held packed (20000 bytes) until it settles.
//
// A step is taken in two halves. beginEdit packs the field as it stands before the change; the
// step is kept only once a later call (settle, the next beginEdit, undo, redo) finds the field
// changed, so an edit that changed nothing (a cancelled Open, a right press without a drag)
// neither adds a step nor discards what could be redone. Settling early, e.g. in the middle of a
// drag, is harmless: undo still returns to the field from before the drag.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "core/difference_frame.h"
#include "core/snapshot.h"
#include "core/world_grid.h"

namespace life {

class EditHistory {
public:
    static constexpr std::size_t kKeptSteps = 100;

    explicit EditHistory(std::size_t keptSteps = kKeptSteps) : m_keptSteps(keptSteps) {}

    // A hand edit or a timed run is about to change the field.
    void beginEdit(const WorldGrid& world);
    // A single step is about to change the field; the first of a row of single steps is the
    // step, the further ones of the row belong to it. Any edit, run, undo or redo ends the row.
    void beginSingleStep(const WorldGrid& world);
    // Keeps the step begun when the field differs from what it packed, else forgets it. Raises
    // toolkit::OutOfMemoryError when the step cannot be kept (it is then forgotten and nothing
    // else changes).
    void settle(const WorldGrid& world);

    // The field returns to the one before the latest step (undo) or to the one the latest undo
    // left (redo); only field cells change, the border becomes 0. Steps that would not change
    // the field as it stands are passed over. False when there is nothing to go back or
    // forward to. Raises toolkit::OutOfMemoryError, with the lists and the field unchanged,
    // when the field it replaces cannot be kept.
    bool undo(WorldGrid& world);
    bool redo(WorldGrid& world);

    // Whether undo or redo may have something to do; a begun step counts for undo and hides
    // redo, since settling it may discard the redo steps.
    bool canUndo() const { return m_pending.has_value() || !m_undo.empty(); }
    bool canRedo() const { return !m_pending.has_value() && !m_redo.empty(); }
    std::size_t undoSteps() const { return m_undo.size(); }
    std::size_t redoSteps() const { return m_redo.size(); }

private:
    // The fields of one list, the oldest first, each kept as its difference from the next newer
    // one, and the newest as its difference from the anchor.
    using Steps = std::deque<DifferenceFrame>;

    bool travel(Steps& from, Steps& to, WorldGrid& world);
    // Makes room for one more frame on top of `steps` (an empty one); the only part of keeping
    // a step besides making its frames that can fail.
    static void makeRoom(Steps& steps);
    void dropBeyondLimit(Steps& steps) noexcept;
    PackedWorld anchorField() const;
    // The newest field of `steps` (which must not be empty) against `base` instead of the anchor.
    DifferenceFrame newestAgainst(const Steps& steps, const PackedWorld& anchor,
                                  const PackedWorld& base) const;

    std::size_t m_keptSteps;
    Steps m_undo;  // the next to undo last
    Steps m_redo;  // the next to redo last
    // The field the newest of both lists are kept against: the field as the latest kept step or
    // travel left it, whatever happened to the field since. Empty while both lists are.
    DifferenceFrame m_anchor;
    std::optional<PackedWorld> m_pending;
    bool m_inStepRow = false;
};

}  // namespace life
