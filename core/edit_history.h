// The undo and redo of the user's edits of the field: every change made by hand (a click, a drag,
// New, Random, an Open, a paste) is one step, and so is the stretch of generations a run or a row
// of single steps computes, so that undo never leaves the user stuck on the field a run left.
//
// At most kKeptSteps can be undone, the oldest going first, and at most as many redone. The
// fields of each list are kept compressed (core/difference_frame.h): the newest as its
// difference from the empty field, every other one as its difference from the next newer one,
// so a one-cell edit costs a few dozen bytes instead of a packed field's 20000, and only the
// newest of each list costs what its whole field does. Undo and redo unpack the newest and
// compress the two new newest fields, a few frames in all, and give back exactly the fields
// kept. The field of a begun step is held packed (20000 bytes) until it settles.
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
#include <vector>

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
    // toolkit::OutOfMemoryError when the step cannot be kept (it is then forgotten).
    void settle(const WorldGrid& world);

    // The field returns to the one before the latest step (undo) or to the one the latest undo
    // left (redo); only field cells change, the border becomes 0. Steps that would not change
    // the field as it stands are passed over. False when there is nothing to go back or
    // forward to.
    bool undo(WorldGrid& world);
    bool redo(WorldGrid& world);

    // Whether undo or redo may have something to do; a begun step counts for undo and hides
    // redo, since settling it may discard the redo steps.
    bool canUndo() const { return m_pending.has_value() || !m_undo.empty(); }
    bool canRedo() const { return !m_pending.has_value() && !m_redo.empty(); }
    std::size_t undoSteps() const { return m_undo.size(); }
    std::size_t redoSteps() const { return m_redo.size(); }

private:
    // A list of fields, the newest on top, kept compressed.
    class Steps {
    public:
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        // Puts the field on top, dropping the oldest beyond `limit` (none kept when 0). Raises
        // toolkit::OutOfMemoryError with nothing changed.
        void push(const PackedWorld& field, std::size_t limit);
        void clear() noexcept;

        // How many fields from the top equal `current`; `below` becomes the field under them
        // when there is one.
        std::size_t passOver(const PackedWorld& current, PackedWorld& below) const;

        // Taking the `count` newest fields off, in two halves so that it can be made ready
        // before anything changes: cutTop needs the lowest field taken off (as passOver gives
        // it) and may raise toolkit::OutOfMemoryError, dropTop cannot fail.
        struct Cut {
            std::size_t count = 0;
            DifferenceFrame top;
        };
        Cut cutTop(std::size_t count, const PackedWorld& lowestCut) const;
        void dropTop(Cut cut) noexcept;

    private:
        void top(PackedWorld& field) const;

        DifferenceFrame m_top;  // the newest field against the empty field
        // Each older field against the one above it, the oldest first.
        std::deque<DifferenceFrame> m_below;
        std::size_t m_size = 0;
    };

    bool travel(Steps& from, Steps& to, WorldGrid& world);

    std::size_t m_keptSteps;
    Steps m_undo;  // the oldest first
    Steps m_redo;  // the next to redo last
    std::optional<PackedWorld> m_pending;
    bool m_inStepRow = false;
};

}  // namespace life
