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
#include "core/shared_settings.h"
#include "mainwindow/life_window.h"
#include "toolkit/checked.h"
#include "toolkit/qt_colors.h"

namespace life {

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGrey = 0xFF808080;
// From this cell width on, live and marked cells are ellipses instead of squares.
constexpr int kEllipseWidth = 4;

inline void paintCellShape(toolkit::CellRaster& raster, const QRect& rect, QRgb color, bool solid) {
    if (solid)
        raster.fillRect(rect, color);
    else
        raster.fillEllipse(rect.adjusted(1, 1, -1, -1), color);
}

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
    int antiFrom = kFieldSize;
    if (settings.onAntiSide(0))
        antiFrom = 0;
    else if (settings.onAntiSide(kFirstAntiColumn))
        antiFrom = kFirstAntiColumn;
    return {colors.normal, colors.anti, antiFrom, settings.cellWidth() < kEllipseWidth};
}

// The grid asks only for its own 400 x 400 cells, so the unchecked read stays in the field.
// A solid live cell covers its whole rectangle, so its background needs no fill of its own.
// Marked cells get no background of their own: around their shape the grid shows its colour,
// and so does a cell of any other value.
void TLife::paintCell(toolkit::CellRaster& raster, const CellPaint& paint, int col, int row,
                      const QRect& rect) {
    const QRgb* side = col >= paint.antiFrom ? paint.anti : paint.normal;
    switch (m_world.at(col, row)) {
        case kDead:
            raster.fillRect(rect, side[0]);
            break;
        case kAlive:
            if (!paint.solid) raster.fillRect(rect, side[0]);
            paintCellShape(raster, rect, side[1], paint.solid);
            break;
        case kDeadMarked:
            if (!paint.solid) raster.clearCell(rect);
            paintCellShape(raster, rect, kSilver, paint.solid);
            break;
        case kAliveMarked:
            if (!paint.solid) raster.clearCell(rect);
            paintCellShape(raster, rect, kGrey, paint.solid);
            break;
        default:
            raster.clearCell(rect);
            break;
    }
}

void TLife::AusgabeDrawCell(toolkit::CellRaster& raster, int col, int row, const QRect& rect) {
    paintCell(raster, prepareCellPaint(), col, row, rect);
}

void TLife::AusgabeDrawRow(toolkit::CellRaster& raster, const toolkit::RasterRow& cells) {
    const CellPaint paint = prepareCellPaint();
    for (size_t i = 0; i < cells.count; ++i)
        paintCell(raster, paint, cells.cols[i], cells.row, cells.rect(i));
}

// A marked cell (possible only by a left click during a right drag) would become -1 or -2:
// the range check refuses it and the cell keeps its state.
bool TLife::AusgabeSelectCell(int col, int row) {
    ToggleCell(col, row);
    return true;
}

void TLife::ToggleCell(int col, int row) {
    const int toggled = 1 - m_world.cell(col, row);
    toolkit::checkRange(toggled, 0, 255);
    m_world.setCell(col, row, static_cast<uint8_t>(toggled));
    RefreshView();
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
    DragAnchorCol = cell.col;
    DragAnchorRow = cell.row;
    m_worldBackup = m_world;
    m_rightDragging = true;
}

void TLife::AusgabeMouseMove(const toolkit::ShiftState& shift, int x, int y) {
    const toolkit::CellCoord cell = m_ausgabe->mouseToCell({x, y});
    if (shift.only(Qt::LeftButton)) {
        if (cell.valid() && (cell.col != LastMouseCol || cell.row != LastMouseRow))
            ToggleCell(cell.col, cell.row);
    } else if (shift.only(Qt::RightButton) && m_rightDragging) {
        const toolkit::CellCoord corner =
            cell.valid() ? cell : m_ausgabe->geometryNow().nearestScrollingCell(x, y);
        if (corner.valid()) PreviewRectangle(corner);
    }
    LastMouseCol = cell.col;
    LastMouseRow = cell.row;
}

void TLife::PreviewRectangle(const toolkit::CellCoord& corner) {
    m_world = m_worldBackup;
    DragRect.left = std::min(DragAnchorCol, corner.col);
    DragRect.right = std::max(DragAnchorCol, corner.col);
    DragRect.top = std::min(DragAnchorRow, corner.row);
    DragRect.bottom = std::max(DragAnchorRow, corner.row);
    for (int col = DragRect.left; col <= DragRect.right; ++col)
        for (int row = DragRect.top; row <= DragRect.bottom; ++row)
            m_world.at(col, row) = static_cast<uint8_t>(m_worldBackup.at(col, row) + 2);
    RefreshView();
}

void TLife::AusgabeMouseUp(Qt::MouseButton button, const toolkit::ShiftState&, int, int) {
    if (button == Qt::RightButton) m_rightDragging = false;
    ResolveMarks();
    RefreshView();
}

void TLife::ResolveMarks() {
    for (int col = 0; col < kFieldSize; ++col) {
        uint8_t* cells = m_world.column(col) + 1;
        for (int row = 0; row < kFieldSize; ++row)
            if (cells[row] > kAlive) cells[row] = static_cast<uint8_t>(3 - cells[row]);
    }
}

}  // namespace life
