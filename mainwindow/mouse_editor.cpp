#include "mainwindow/mouse_editor.h"

#include <QMouseEvent>

#include "toolkit/guard.h"

namespace life {

MouseEditor::MouseEditor(toolkit::DrawGrid& grid, WorldGrid& world, Hooks hooks)
    : m_grid(grid), m_world(world), m_hooks(std::move(hooks)) {
    m_grid.onSelectCell([this](int col, int row) { return AusgabeSelectCell(col, row); });
    m_grid.onMouseDown([this](Qt::MouseButton button, const toolkit::ShiftState& shift, int x,
                              int y) { AusgabeMouseDown(button, shift, x, y); });
    m_grid.onMouseMove([this](Qt::MouseButton, const toolkit::ShiftState& shift, int x, int y) {
        AusgabeMouseMove(shift, x, y);
    });
    m_grid.onMouseUp([this](Qt::MouseButton button, const toolkit::ShiftState& shift, int x,
                            int y) { AusgabeMouseUp(button, shift, x, y); });
}

// The release ends the step (AusgabeMouseUp).
void MouseEditor::beginLeftEdit(QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return;
    toolkit::guarded([this] { m_hooks.beginStep(); });
    m_leftEditRecorded = true;
}

// A marked cell (possible only by a left click during a right drag) would become -1 or -2:
// the range check refuses it and the cell keeps its state. A left press has begun its undo step
// before the grid toggles its cell here (beginLeftEdit); a cursor key's toggle is a step of its
// own.
bool MouseEditor::AusgabeSelectCell(int col, int row) {
    if (!m_leftEditRecorded) m_hooks.beginStep();
    toggleCell(m_world, col, row);
    m_hooks.present();
    m_hooks.editDone();
    return true;
}

void MouseEditor::AusgabeMouseDown(Qt::MouseButton button, const toolkit::ShiftState& shift, int x,
                                   int y) {
    const toolkit::CellCoord cell = m_grid.mouseToCell({x, y});
    if (button == Qt::LeftButton && cell.valid()) {
        // The click has toggled this cell already; moving inside it must not toggle it back.
        LastMouseCol = cell.col;
        LastMouseRow = cell.row;
    }
    if (!shift.only(Qt::RightButton) || !cell.valid()) return;
    m_hooks.beginStep();
    DragAnchorCol = cell.col;
    DragAnchorRow = cell.row;
    if (m_worldBackup)
        *m_worldBackup = m_world;
    else
        m_worldBackup = std::make_unique<WorldGrid>(m_world);
    m_rightDragging = true;
}

void MouseEditor::AusgabeMouseMove(const toolkit::ShiftState& shift, int x, int y) {
    const toolkit::CellCoord cell = m_grid.mouseToCell({x, y});
    if (shift.only(Qt::LeftButton)) {
        if (cell.valid() && (cell.col != LastMouseCol || cell.row != LastMouseRow)) {
            toggleCell(m_world, cell.col, cell.row);
            m_hooks.present();
        }
    } else if (shift.only(Qt::RightButton) && m_rightDragging) {
        const toolkit::CellCoord corner =
            cell.valid() ? cell : m_grid.geometryNow().nearestScrollingCell(x, y);
        if (corner.valid()) PreviewRectangle(corner);
    }
    LastMouseCol = cell.col;
    LastMouseRow = cell.row;
}

void MouseEditor::PreviewRectangle(const toolkit::CellCoord& corner) {
    DragRect = CellRect::Spanning(DragAnchorCol, DragAnchorRow, corner.col, corner.row);
    markRectangle(m_world, *m_worldBackup, DragRect);
    m_hooks.present();
}

void MouseEditor::AusgabeMouseUp(Qt::MouseButton button, const toolkit::ShiftState&, int, int) {
    if (button == Qt::RightButton) m_rightDragging = false;
    if (button == Qt::LeftButton) m_leftEditRecorded = false;
    resolveMarks(m_world);
    m_hooks.present();
    m_hooks.editDone();
}

}  // namespace life
