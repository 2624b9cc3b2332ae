// Editing the field with the mouse on the grid Ausgabe: a left click (select) or a left drag
// toggles each cell entered; a right drag marks the rectangle from its anchor with a live
// preview (dead 2, alive 3) and any release turns the marks into the inverted cells. Only the
// exact button sets "left only" and "right only" edit; with a modifier key held nothing happens.
// Outside the cell area a left drag toggles nothing, and a right drag keeps its rectangle on the
// nearest shown cell, so overshooting the field's edge marks up to that edge; nothing outside
// the field is ever touched. A right drag begins only with a right press on a cell: moves
// without such a press never restore the field from an old backup.
//
// Each edit is one undo step: the editor says when one begins and when the edit is done.
#pragma once

#include <QEvent>
#include <functional>
#include <memory>

#include "core/field_editing.h"
#include "core/world_grid.h"
#include "mainwindow/edit_hooks.h"
#include "toolkit/draw_grid.h"

namespace life {

class MouseEditor {
public:
    using Hooks = EditHooks;

    // Takes over the grid's select-cell and mouse callbacks.
    MouseEditor(toolkit::DrawGrid& grid, WorldGrid& world, Hooks hooks);
    MouseEditor(const MouseEditor&) = delete;
    MouseEditor& operator=(const MouseEditor&) = delete;

    // During a right drag the field holds the marked preview.
    bool RightDragging() const { return m_rightDragging; }
    // The field was replaced (New, creation): the next move toggles the cell it enters.
    void ForgetLastCell() { LastMouseCol = LastMouseRow = 0; }
    // Sees the grid viewport's events before the grid does: a left press begins the undo step
    // of everything it and its drag toggle, before the grid selects the pressed cell.
    void beginLeftEdit(QEvent* event);

    bool AusgabeSelectCell(int col, int row);
    void AusgabeMouseDown(Qt::MouseButton button, const toolkit::ShiftState& shift, int x, int y);
    void AusgabeMouseMove(const toolkit::ShiftState& shift, int x, int y);
    void AusgabeMouseUp(Qt::MouseButton button, const toolkit::ShiftState& shift, int x, int y);

private:
    void PreviewRectangle(const toolkit::CellCoord& corner);

    toolkit::DrawGrid& m_grid;
    WorldGrid& m_world;
    Hooks m_hooks;
    // The field under the right drag's preview, made at the first right drag: a field is
    // 160 kB that a start need not clear.
    std::unique_ptr<WorldGrid> m_worldBackup;
    bool m_rightDragging = false;
    int LastMouseCol = 0, LastMouseRow = 0;
    int DragAnchorCol = 0, DragAnchorRow = 0;
    CellRect DragRect;
    // From a left press to its release: the press has begun the undo step that the cells its
    // drag toggles belong to.
    bool m_leftEditRecorded = false;
};

}  // namespace life
