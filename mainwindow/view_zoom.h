// The cell width and the place of the grid Ausgabe as the user changes them: zoom by steps
// about an anchor, fit the live cells (or the whole field), the wheel with Strg, and the keys
// that scroll the view.
//
// The cell width the view zooms to is the parameter dialog's setting "Gitterbreite": the dialog
// shows it and stores it at closing. A zoom changes only that setting and the grid's cell size,
// through the grid's own setters, so the grid repaints as for any change of its cell size; the
// run, the history and the timer are not touched.
#pragma once

#include <QPoint>
#include <functional>

#include "core/field_editing.h"
#include "core/world_grid.h"
#include "toolkit/draw_grid.h"

class QWheelEvent;

namespace life {

class ViewZoom {
public:
    // keepCellWidth takes a new width into the setting the window reads.
    ViewZoom(toolkit::DrawGrid& grid, const WorldGrid& world,
             std::function<void(int)> keepCellWidth);

    // The cell width changes by steps (negative: smaller) within 1 ... 20; the cell under the
    // viewport point stays where it is, as far as the field's edges allow.
    void ZoomBy(int steps, QPoint anchor);
    // The largest cell width at which the live cells show wholly (the whole field when none
    // lives), and the view centred on them.
    void FitLiveCells();
    // A pattern larger than the view at the current cell width is shown fitted, as
    // FitLiveCells fits it, and true returned; one that fits keeps the width and the view.
    bool FitOnOpening(const CellRect& cells);
    // Strg with the wheel zooms at the pointer, one step per notch; small turns of a fine wheel
    // or a touchpad add up. False for the wheel without Strg, which scrolls as the grid does.
    bool WheelZooms(const QWheelEvent& event);
    // Bild auf/ab, Pos1 and Ende (with Strg: vertically) scroll the view; true when the key was
    // one of them.
    bool AusgabeScrollKey(int key, Qt::KeyboardModifiers shift);

private:
    void applyCellWidth(int width);
    void centreViewOn(const CellRect& cells, QSize pixels);

    toolkit::DrawGrid& m_grid;
    const WorldGrid& m_world;
    std::function<void(int)> m_keepCellWidth;
    int m_wheelRemainder = 0;  // the part of a wheel turn too small for a zoom step
};

}  // namespace life
