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

void EditHistory::settle(const WorldGrid& world) {
    if (!m_pending) return;
    const PackedWorld before = *m_pending;
    m_pending.reset();
    if (before == packed(world)) return;
    m_undo.push(before, m_keptSteps);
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

// Everything that can fail is done before anything changes: the current field goes onto the
// other list, and the list travelled from is cut once that has worked, so a failure to keep
// either leaves the lists and the field as they were.
bool EditHistory::travel(Steps& from, Steps& to, WorldGrid& world) {
    m_inStepRow = false;
    const PackedWorld current = packed(world);
    PackedWorld target;
    const std::size_t passed = from.passOver(current, target);
    if (passed == from.size()) {
        from.clear();
        return false;
    }
    Steps::Cut cut = from.cutTop(passed + 1, target);
    to.push(current, m_keptSteps);
    from.dropTop(std::move(cut));
    UnpackWorld(world, target);
    return true;
}

void EditHistory::Steps::top(PackedWorld& field) const {
    field = PackedWorld{};
    m_top.applyTo(field);
}

void EditHistory::Steps::push(const PackedWorld& field, std::size_t limit) {
    if (limit == 0) return;
    DifferenceFrame newTop = DifferenceFrame::between(field, kEmptyField);
    if (m_size > 0) {
        PackedWorld previous;
        top(previous);
        DifferenceFrame previousAgainstNew = DifferenceFrame::between(previous, field);
        try {
            m_below.push_back(std::move(previousAgainstNew));
        } catch (const std::bad_alloc&) {
            throw toolkit::OutOfMemoryError();
        }
    }
    m_top = std::move(newTop);
    ++m_size;
    for (; m_size > limit; --m_size) m_below.pop_front();
}

void EditHistory::Steps::clear() noexcept {
    m_top = DifferenceFrame{};
    m_below.clear();
    m_size = 0;
}

std::size_t EditHistory::Steps::passOver(const PackedWorld& current, PackedWorld& below) const {
    if (m_size == 0) return 0;
    top(below);
    std::size_t passed = 0;
    while (below == current) {
        if (++passed == m_size) break;
        m_below[m_below.size() - passed].applyTo(below);
    }
    return passed;
}

EditHistory::Steps::Cut EditHistory::Steps::cutTop(std::size_t count,
                                                   const PackedWorld& lowestCut) const {
    Cut cut{count, {}};
    if (count < m_size) {
        PackedWorld newTop = lowestCut;
        m_below[m_below.size() - count].applyTo(newTop);
        cut.top = DifferenceFrame::between(newTop, kEmptyField);
    }
    return cut;
}

void EditHistory::Steps::dropTop(Cut cut) noexcept {
    if (cut.count >= m_size) {
        clear();
        return;
    }
    m_below.erase(m_below.end() - static_cast<std::ptrdiff_t>(cut.count), m_below.end());
    m_top = std::move(cut.top);
    m_size -= cut.count;
}

}  // namespace life
