#include "mainwindow/view_zoom.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/shared_settings.h"

namespace life {

namespace {

constexpr int kWheelNotch = 120;  // QWheelEvent's angle delta of one notch

// The pixels of the view along both axes once scroll bars show, as they do whenever less than
// the whole field fits; the whole field itself may use the full area, since it needs none.
struct FitArea {
    QSize withScrollBars;
    QSize whole;
};

FitArea fitAreaOf(const toolkit::DrawGrid& grid) {
    const QSize whole = grid.contentsRect().size();
    const QSize bars(grid.verticalScrollBar()->sizeHint().width(),
                     grid.horizontalScrollBar()->sizeHint().height());
    return {(whole - bars).expandedTo(QSize(0, 0)), whole};
}

// Whether count cells of the width, each with its line, show wholly in pixels, as the grid
// counts them.
bool cellsFit(int count, int width, int line, int pixels) {
    const toolkit::GridAxis axis{
        .count = kFieldSize, .fixed = 0, .size = width, .line = line, .view = pixels};
    return axis.whollyVisible() >= count;
}

// The largest cell width at which the rectangle shows wholly; the smallest width when none.
int fittingWidth(const CellRect& cells, int line, const FitArea& area) {
    const int cols = cells.right - cells.left + 1;
    const int rows = cells.bottom - cells.top + 1;
    const bool wholeField = cols == kFieldSize && rows == kFieldSize;
    const QSize pixels = wholeField ? area.whole : area.withScrollBars;
    for (int width = kMaxCellWidth; width > kMinCellWidth; --width)
        if (cellsFit(cols, width, line, pixels.width()) &&
            cellsFit(rows, width, line, pixels.height()))
            return width;
    return kMinCellWidth;
}

}  // namespace

ViewZoom::ViewZoom(toolkit::DrawGrid& grid, const WorldGrid& world,
                   std::function<void(int)> keepCellWidth)
    : m_grid(grid), m_world(world), m_keepCellWidth(std::move(keepCellWidth)) {}

// The first visible cell moves so that the anchored cell starts as many whole cells from the
// view's edge as the anchor lies within at the new width.
void ViewZoom::ZoomBy(int steps, QPoint anchor) {
    const int before = m_grid.defaultColWidth();
    const int width = std::clamp(before + steps, kMinCellWidth, kMaxCellWidth);
    if (width == before) return;
    const toolkit::GridGeometry old = m_grid.geometryNow();
    toolkit::CellCoord cell = old.cellAt(anchor.x(), anchor.y());
    if (!cell.valid()) cell = old.nearestScrollingCell(anchor.x(), anchor.y());
    applyCellWidth(width);
    const toolkit::GridGeometry now = m_grid.geometryNow();
    m_grid.setLeftCol(cell.col - anchor.x() / now.columns().pitch());
    m_grid.setTopRow(cell.row - anchor.y() / now.rows().pitch());
}

bool ViewZoom::FitOnOpening(const CellRect& cells) {
    const int width = m_grid.defaultColWidth();
    const int line = m_grid.geometryNow().columns().line;
    const QSize pixels = fitAreaOf(m_grid).withScrollBars;
    if (cellsFit(cells.right - cells.left + 1, width, line, pixels.width()) &&
        cellsFit(cells.bottom - cells.top + 1, width, line, pixels.height()))
        return false;
    FitLiveCells();
    return true;
}

void ViewZoom::FitLiveCells() {
    const PatternBounds bounds = FindPatternBounds(m_world);
    const CellRect cells = bounds.empty()
                               ? CellRect{0, 0, kFieldSize - 1, kFieldSize - 1}
                               : CellRect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    const FitArea area = fitAreaOf(m_grid);
    applyCellWidth(fittingWidth(cells, m_grid.geometryNow().columns().line, area));
    centreViewOn(cells, area.withScrollBars);
}

// The rectangle's first cell stands half the spare cells from the view's edge; the grid keeps
// the first visible cell within the field.
void ViewZoom::centreViewOn(const CellRect& cells, QSize pixels) {
    const toolkit::GridGeometry now = m_grid.geometryNow();
    const int visibleCols = pixels.width() / now.columns().pitch();
    const int visibleRows = pixels.height() / now.rows().pitch();
    m_grid.setLeftCol(cells.left - (visibleCols - (cells.right - cells.left + 1)) / 2);
    m_grid.setTopRow(cells.top - (visibleRows - (cells.bottom - cells.top + 1)) / 2);
}

void ViewZoom::applyCellWidth(int width) {
    m_grid.setDefaultColWidth(width);
    m_grid.setDefaultRowHeight(width);
    m_keepCellWidth(width);
}

bool ViewZoom::WheelZooms(const QWheelEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) return false;
    m_wheelRemainder += event.angleDelta().y();
    const int steps = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= steps * kWheelNotch;
    if (steps != 0) ZoomBy(steps, event.position().toPoint());
    return true;
}

bool ViewZoom::AusgabeScrollKey(int key, Qt::KeyboardModifiers shift) {
    const bool vertical = shift & Qt::ControlModifier;
    const int page = std::max(1, m_grid.geometryNow().rows().whollyVisible());
    switch (key) {
        case Qt::Key_PageUp:
            m_grid.setTopRow(m_grid.topRow() - page);
            return true;
        case Qt::Key_PageDown:
            m_grid.setTopRow(m_grid.topRow() + page);
            return true;
        case Qt::Key_Home:
            vertical ? m_grid.setTopRow(0) : m_grid.setLeftCol(0);
            return true;
        case Qt::Key_End:
            vertical ? m_grid.setTopRow(kFieldSize) : m_grid.setLeftCol(kFieldSize);
            return true;
        default:
            return false;
    }
}

}  // namespace life
