// TLife: painting the field's cells and editing them with the mouse.
//
// Mouse editing: a left click (select) or a left drag toggles each cell entered; a right drag
// marks the rectangle from its anchor with a live preview (dead 2, alive 3) and any release turns
// the marks into the inverted cells. Only the exact button sets "left only" and "right only"
// edit; with a modifier key held nothing happens. Outside the cell area a left drag toggles
// nothing, and a right drag keeps its rectangle on the nearest shown cell, so overshooting the
// field's edge marks up to that edge; nothing outside the field is ever touched. A right drag
// begins only with a right press on a cell: moves without such a press never restore the field
// from an old backup.
#include <array>
#include <new>
#include <stdexcept>

#include "core/field_editing.h"
#include "core/shared_settings.h"
#include "mainwindow/life_window.h"
#include "toolkit/qt_colors.h"

namespace life {

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGrey = 0xFF808080;
// From this cell width on, live and marked cells are ellipses instead of squares.
constexpr int kEllipseWidth = 4;

}  // namespace

const TLife::CellColors& TLife::currentColors() {
    const Color background = m_run.BackgroundColor();
    const Color cell = m_run.CellColor();
    if (!m_colors.known || m_colors.background != background || m_colors.cell != cell) {
        m_colors.known = true;
        m_colors.background = background;
        m_colors.cell = cell;
        m_colors.normal[0] = toolkit::toQRgb(background);
        m_colors.normal[1] = toolkit::toQRgb(cell);
        m_colors.anti[0] = toolkit::toQRgb(InvertColor(background));
        m_colors.anti[1] = toolkit::toQRgb(InvertColor(cell));
    }
    return m_colors;
}

// What every cell of one paint shares: the colours of both sides, where the anti side begins
// (the whole field, the parallel world's right part, or nowhere) and the shape of live cells.
TLife::CellPaint TLife::prepareCellPaint() {
    const SharedSettings& settings = Settings();
    const CellColors& colors = currentColors();
    return {{colors.normal[0], colors.normal[1]},
            {colors.anti[0], colors.anti[1]},
            settings.antiSide().firstColumn(),
            settings.cellWidth() < kEllipseWidth};
}

// A live or marked cell shows its shape in its colour: the whole rectangle when solid, else the
// inscribed ellipse on the side's dead colour (live) or on the grid's colour (marked). A cell of
// any other value shows the grid's colour.
void TLife::AusgabeDrawCell(toolkit::CellRaster& raster, const CellPaint& paint, const QRgb* side,
                            uint8_t value, const QRect& rect) {
    if (value > kAliveMarked) {
        raster.clearCell(rect);
        return;
    }
    const QRgb shape[] = {side[0], side[1], kSilver, kGrey};
    if (paint.solid) {
        raster.fillRect(rect, shape[value]);
        return;
    }
    const QRgb under[] = {side[0], side[0], raster.background(), raster.background()};
    raster.fillRect(rect, under[value]);
    if (value != kDead) raster.fillEllipse(rect.adjusted(1, 1, -1, -1), shape[value]);
}

// Rows may be painted on several threads at once: they only read the shown field and the
// pictures taken before them. A cell's picture is looked up, not branched to, since the values
// of neighbouring cells follow no pattern. The grid asks only for its own 400 x 400 cells, so
// the unchecked read stays in the field.
void TLife::AusgabeDrawRow(toolkit::CellRaster& raster, const toolkit::RasterRow& cells) {
    // The pictures are made for the grid's cell size at the start of every paint.
    if (QSize(cells.width, cells.height) != m_stamps.size)
        throw std::logic_error("cell pictures of another size");
    std::array<uint8_t, kFieldSize> kinds;
    for (size_t first = 0; first < cells.count; first += kinds.size()) {
        toolkit::RasterRow part = cells;
        part.cols += first;
        part.lefts += first;
        part.count = std::min(kinds.size(), cells.count - first);
        for (size_t i = 0; i < part.count; ++i) {
            const int col = part.cols[i];
            const uint8_t value = std::min<uint8_t>(m_shown.at(col, cells.row), kCellKinds - 1);
            kinds[i] = static_cast<uint8_t>(value + (col >= m_cellPaint.antiFrom ? kCellKinds : 0));
        }
        raster.copyPictures(part, kinds.data(), m_stamps.pictures.data());
    }
}

// A paint of the whole view shows the field as it stands, so the next frame repaints only what
// changes after this; the field is copied whole once, since cell by cell along the rows it
// would be read across its columns. It is copied only when it differs: the painting threads
// read the copy, and fresh from this thread's cache it takes them a third of a paint at cell
// width 1, where a scroll or a new cell width repaints a field that has not changed. A paint
// of a part (Qt may ask for one at any time) shows that part as the rest of the view shows it.
void TLife::AusgabeRasterPaintStarting(bool wholeView) {
    if (wholeView || !m_paintedWith) {
        if (m_shown != m_world) m_shown = m_world;
        m_paintedWith = prepareCellPaint();
    }
    m_cellPaint = *m_paintedWith;
    prepareStamps();
}

// The pictures follow the cell size, the paint and the grid's colour (the marks' background).
void TLife::prepareStamps() {
    const QSize size(m_ausgabe->defaultColWidth(), m_ausgabe->defaultRowHeight());
    const QRgb gridColor = m_ausgabe->gridColor().rgb();
    if (size == m_stamps.size && m_cellPaint == m_stamps.paint && gridColor == m_stamps.gridColor)
        return;
    m_stamps.size = {};
    m_stamps.pictures.clear();
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    toolkit::CellRaster raster;
    raster.attach(image, {}, gridColor);
    for (int kind = 0; kind < 2 * kCellKinds; ++kind) {
        const QRgb* side = kind < kCellKinds ? m_cellPaint.normal : m_cellPaint.anti;
        AusgabeDrawCell(raster, m_cellPaint, side, static_cast<uint8_t>(kind % kCellKinds),
                        QRect({}, size));
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            m_stamps.pictures.insert(m_stamps.pictures.end(), line, line + size.width());
        }
    }
    m_stamps.size = size;
    m_stamps.paint = m_cellPaint;
    m_stamps.gridColor = gridColor;
}

// A marked cell (possible only by a left click during a right drag) would become -1 or -2:
// the range check refuses it and the cell keeps its state. A left press has begun its undo step
// before the grid toggles its cell here (beginLeftEdit); a cursor key's toggle is a step of its
// own.
bool TLife::AusgabeSelectCell(int col, int row) {
    if (!m_leftEditRecorded) RecordUndoStep();
    ToggleCell(m_world, col, row);
    RefreshView();
    updateUndoItems();
    return true;
}

void TLife::AusgabeMouseDown(Qt::MouseButton button, const toolkit::ShiftState& shift, int x,
                             int y) {
    const toolkit::CellCoord cell = m_ausgabe->mouseToCell({x, y});
    if (button == Qt::LeftButton && cell.valid()) {
        // The click has toggled this cell already; moving inside it must not toggle it back.
        LastMouseCol = cell.col;
        LastMouseRow = cell.row;
    }
    if (!shift.only(Qt::RightButton) || !cell.valid()) return;
    RecordUndoStep();
    DragAnchorCol = cell.col;
    DragAnchorRow = cell.row;
    m_worldBackup = m_world;
    m_rightDragging = true;
}

void TLife::AusgabeMouseMove(const toolkit::ShiftState& shift, int x, int y) {
    const toolkit::CellCoord cell = m_ausgabe->mouseToCell({x, y});
    if (shift.only(Qt::LeftButton)) {
        if (cell.valid() && (cell.col != LastMouseCol || cell.row != LastMouseRow)) {
            ToggleCell(m_world, cell.col, cell.row);
            RefreshView();
        }
    } else if (shift.only(Qt::RightButton) && m_rightDragging) {
        const toolkit::CellCoord corner =
            cell.valid() ? cell : m_ausgabe->geometryNow().nearestScrollingCell(x, y);
        if (corner.valid()) PreviewRectangle(corner);
    }
    LastMouseCol = cell.col;
    LastMouseRow = cell.row;
}

void TLife::PreviewRectangle(const toolkit::CellCoord& corner) {
    DragRect = CellRect::Spanning(DragAnchorCol, DragAnchorRow, corner.col, corner.row);
    MarkRectangle(m_world, m_worldBackup, DragRect);
    RefreshView();
}

void TLife::AusgabeMouseUp(Qt::MouseButton button, const toolkit::ShiftState&, int, int) {
    if (button == Qt::RightButton) m_rightDragging = false;
    if (button == Qt::LeftButton) m_leftEditRecorded = false;
    ResolveMarks(m_world);
    RefreshView();
    updateUndoItems();
}

}  // namespace life
