#include "core/edit_history.h"

#include <new>

#include "toolkit/errors.h"

namespace life {

namespace {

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

void EditHistory::settle(const WorldGrid& world) {
    if (!m_pending) return;
    const PackedWorld before = *m_pending;
    m_pending.reset();
    if (before == packed(world)) return;
    keep(m_undo, before);
    m_redo.clear();
}

void EditHistory::keep(Steps& steps, const PackedWorld& snapshot) {
    if (m_keptSteps == 0) return;
    try {
        if (steps.size() >= m_keptSteps) steps.pop_front();
        steps.push_back(snapshot);
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
}

bool EditHistory::undo(WorldGrid& world) {
    settle(world);
    return travel(m_undo, m_redo, world);
}

bool EditHistory::redo(WorldGrid& world) {
    settle(world);
    return travel(m_redo, m_undo, world);
}

// The current field goes onto the other list before the field changes, so a failure to keep it
// leaves everything as it was.
bool EditHistory::travel(Steps& from, Steps& to, WorldGrid& world) {
    m_inStepRow = false;
    const PackedWorld current = packed(world);
    while (!from.empty() && from.back() == current) from.pop_back();
    if (from.empty()) return false;
    keep(to, current);
    UnpackWorld(world, from.back());
    from.pop_back();
    return true;
}

}  // namespace life
