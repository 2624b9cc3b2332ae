#include "toolkit/draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "toolkit/guard.h"

namespace toolkit {

namespace {

// Upper bounds that keep every pixel position of the grid far inside int.
constexpr int kMaxCells = 1'000'000;
constexpr int kMaxCellPixels = 1000;
constexpr int kMaxLinePixels = 16;

QRect toQRect(const PixelRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// The fixed cells that reach into the viewport, then the visible scrolling cells.
std::vector<int> visibleIndices(const GridAxis& axis) {
    std::vector<int> indices;
    for (int i = 0; i < axis.fixedCount() && axis.positionOf(i) < axis.view; ++i)
        indices.push_back(i);
    const IndexSpan span = axis.visibleScrolling();
    for (int i = span.first; i <= span.last; ++i) indices.push_back(i);
    return indices;
}

qint64 area(const QRect& rect) {
    return qint64{rect.width()} * rect.height();
}

// The dirty rectangles of consecutive rows (from the top, none overlapping) joined into bands
// where the band wastes little: every rectangle presented costs a copy of its own, so a soup of
// changed cells becomes one rectangle and a glider far from another stays apart from it.
std::vector<QRect> joinIntoBands(const std::vector<QRect>& rows) {
    std::vector<QRect> bands;
    for (const QRect& row : rows) {
        if (!bands.empty()) {
            QRect& band = bands.back();
            const QRect joined = band.united(row);
            if (area(joined) * 2 <= (area(band) + area(row)) * 3) {
                band = joined;
                continue;
            }
        }
        bands.push_back(row);
    }
    return bands;
}

}  // namespace

bool ShiftState::only(Qt::MouseButton button) const {
    const Qt::KeyboardModifiers keys = modifiers & ~Qt::KeypadModifier;
    return buttons == Qt::MouseButtons(button) && keys == Qt::NoModifier && !doubleClick;
}

void CellRaster::attach(QImage* image, QRgb background) {
    m_image = image;
    m_background = background;
    m_bits = image->bits();  // detaches once, not at every line
    m_stride = image->bytesPerLine();
    m_width = image->width();
    m_height = image->height();
}

void CellRaster::fillEllipse(const QRect& rect, QRgb color) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const Spans& spans = ellipseSpans(rect.width(), rect.height());
    const int firstRow = std::max(0, -rect.top());
    const int endRow = std::min(rect.height(), m_height - rect.top());
    for (int j = firstRow; j < endRow; ++j) {
        const int from = std::max(rect.left() + spans[j].first, 0);
        const int to = std::min(rect.left() + spans[j].second, m_width);
        if (from < to) std::fill(line(rect.top() + j) + from, line(rect.top() + j) + to, color);
    }
}

const CellRaster::Spans& CellRaster::ellipseSpans(int width, int height) {
    auto [entry, inserted] = m_ellipses.try_emplace({width, height});
    if (!inserted) return entry->second;
    Spans& spans = entry->second;
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    for (int j = 0; j < height; ++j) {
        const double dy = (j + 0.5 - halfHeight) / halfHeight;
        const double reach = halfWidth * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int from = static_cast<int>(std::lround(halfWidth - reach));
        const int to = static_cast<int>(std::lround(halfWidth + reach));
        spans.emplace_back(from, std::max(from, to));
    }
    return spans;
}

DrawGrid::DrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    setScrollBarsShown(true);
    updateViewSize();
}

void DrawGrid::setColCount(int count) {
    m_cols.count = std::clamp(count, 0, kMaxCells);
    layoutChanged();
}

void DrawGrid::setRowCount(int count) {
    m_rows.count = std::clamp(count, 0, kMaxCells);
    layoutChanged();
}

void DrawGrid::setFixedCols(int count) {
    m_cols.fixed = std::clamp(count, 0, kMaxCells);
    m_cols.first = m_cols.fixedCount();
    m_current = {m_cols.fixedCount(), m_rows.fixedCount()};
    layoutChanged();
}

void DrawGrid::setFixedRows(int count) {
    m_rows.fixed = std::clamp(count, 0, kMaxCells);
    m_rows.first = m_rows.fixedCount();
    m_current = {m_cols.fixedCount(), m_rows.fixedCount()};
    layoutChanged();
}

void DrawGrid::setDefaultColWidth(int pixels) {
    m_cols.size = std::clamp(pixels, 1, kMaxCellPixels);
    layoutChanged();
}

void DrawGrid::setDefaultRowHeight(int pixels) {
    m_rows.size = std::clamp(pixels, 1, kMaxCellPixels);
    layoutChanged();
}

void DrawGrid::setGridLineWidth(int pixels) {
    m_lineWidth = std::clamp(pixels, 0, kMaxLinePixels);
    m_cols.line = m_vertLines ? m_lineWidth : 0;
    m_rows.line = m_horzLines ? m_lineWidth : 0;
    layoutChanged();
}

void DrawGrid::setVertLines(bool on) {
    m_vertLines = on;
    setGridLineWidth(m_lineWidth);
}

void DrawGrid::setHorzLines(bool on) {
    m_horzLines = on;
    setGridLineWidth(m_lineWidth);
}

void DrawGrid::setDefaultDrawing(bool on) {
    m_defaultDrawing = on;
    refresh();
}

void DrawGrid::setGridColor(const QColor& color) {
    m_gridColor = color;
    refresh();
}

void DrawGrid::setScrollBarsShown(bool shown) {
    m_scrollBarsShown = shown;
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    layoutChanged();
}

void DrawGrid::setLeftCol(int col) {
    setFirst(m_cols, col);
}

void DrawGrid::setTopRow(int row) {
    setFirst(m_rows, row);
}

void DrawGrid::setFirst(GridAxis& axis, int wanted) {
    const int first = axis.clampFirst(wanted);
    if (first == axis.first) return;
    axis.first = first;
    syncScrollBars();
    refresh();
    if (m_topLeftChanged) m_topLeftChanged();
}

void DrawGrid::removeSelection() {
    m_current = {};
    showCurrentCell();
}

// Only the default drawing shows the current cell and the focus; a raster view looks the same
// whichever cell is current.
void DrawGrid::showCurrentCell() {
    if (!m_rasterDrawRow) viewport()->update();
}

CellCoord DrawGrid::mouseToCell(const QPoint& viewportPos) const {
    return geometryNow().cellAt(viewportPos.x(), viewportPos.y());
}

QRect DrawGrid::cellRect(int col, int row) const {
    return toQRect(geometryNow().cellRect(col, row));
}

GridGeometry DrawGrid::geometryNow() const {
    return GridGeometry(m_cols, m_rows);
}

void DrawGrid::refresh() {
    m_rasterStale = true;
    viewport()->update();
}

void DrawGrid::repaintAll() {
    m_rasterStale = true;
    viewport()->repaint();
}

void DrawGrid::repaintCells(const std::vector<CellCoord>& cells) {
    updateViewSize();
    const GridGeometry geometry = geometryNow();
    if (!m_rasterDrawRow || !rasterShowsGrid(geometry)) {
        repaintAll();
        return;
    }
    std::vector<QRect> dirtyRows;
    for (size_t first = 0; first < cells.size();) {
        size_t end = first + 1;
        while (end < cells.size() && cells[end].row == cells[first].row) ++end;
        rasterCellsOfRow(geometry, &cells[first], end - first, dirtyRows);
        first = end;
    }
    if (dirtyRows.empty()) return;
    const std::vector<QRect> bands = joinIntoBands(dirtyRows);
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    viewport()->repaint(region);
}

// Paints the visible ones among cells of one row into the raster and notes the rectangle that
// spans them.
void DrawGrid::rasterCellsOfRow(const GridGeometry& geometry, const CellCoord* first, size_t count,
                                std::vector<QRect>& dirtyRows) {
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const int row = first->row;
    m_rowCols.clear();
    m_rowLefts.clear();
    for (size_t i = 0; i < count; ++i) {
        if (!geometry.isVisible(first[i].col, row)) continue;
        m_rowCols.push_back(first[i].col);
        m_rowLefts.push_back(cols.positionOf(first[i].col));
    }
    if (m_rowCols.empty()) return;
    const RasterRow cells{row,
                          rows.positionOf(row),
                          cols.size,
                          rows.size,
                          m_rowCols.data(),
                          m_rowLefts.data(),
                          m_rowCols.size()};
    m_rasterDrawRow(m_raster, cells);
    const auto [minLeft, maxLeft] = std::minmax_element(m_rowLefts.begin(), m_rowLefts.end());
    dirtyRows.emplace_back(*minLeft, cells.top, *maxLeft + cols.size - *minLeft, rows.size);
}

DrawGrid::RasterLayout DrawGrid::rasterLayoutNow(const GridGeometry& geometry) const {
    return {geometry.columns(), geometry.rows(), m_gridColor.rgb()};
}

bool DrawGrid::rasterShowsGrid(const GridGeometry& geometry) const {
    return !m_rasterStale && !m_rasterImage.isNull() &&
           m_rasterImage.size() == viewport()->size() &&
           m_rasterLayout == rasterLayoutNow(geometry);
}

// Counts, sizes and the viewport decide how far the grid can scroll; a first visible cell that
// is now out of range moves back into it and reports the change.
void DrawGrid::layoutChanged() {
    updateViewSize();
    syncScrollBars();
    const int left = m_cols.first;
    const int top = m_rows.first;
    m_cols.first = m_cols.clampFirst(left);
    m_rows.first = m_rows.clampFirst(top);
    syncScrollBars();
    refresh();
    if ((left != m_cols.first || top != m_rows.first) && m_topLeftChanged) m_topLeftChanged();
}

void DrawGrid::updateViewSize() {
    m_cols.view = viewport()->width();
    m_rows.view = viewport()->height();
}

void DrawGrid::syncScrollBars() {
    m_syncingScrollBars = true;
    auto sync = [](QScrollBar* bar, const GridAxis& axis) {
        bar->setRange(axis.fixedCount(), axis.maxFirst());
        bar->setPageStep(std::max(1, axis.whollyVisible()));
        bar->setValue(axis.clampFirst(axis.first));
    };
    sync(horizontalScrollBar(), m_cols);
    sync(verticalScrollBar(), m_rows);
    m_syncingScrollBars = false;
}

void DrawGrid::scrollContentsBy(int, int) {
    if (m_syncingScrollBars) return;
    guarded([&] {
        setFirst(m_cols, horizontalScrollBar()->value());
        setFirst(m_rows, verticalScrollBar()->value());
    });
}

void DrawGrid::resizeEvent(QResizeEvent*) {
    guarded([&] { layoutChanged(); });
}

template <class CellPainter>
void DrawGrid::forEachVisibleCell(const GridGeometry& geometry, CellPainter&& paintCell) {
    const std::vector<int> cols = visibleIndices(geometry.columns());
    const std::vector<int> rows = visibleIndices(geometry.rows());
    // Row by row: the image lines of one row of cells stay in the cache while it is drawn.
    for (int row : rows)
        for (int col : cols) paintCell(col, row, toQRect(geometry.cellRect(col, row)));
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    try {
        updateViewSize();
        const GridGeometry geometry = geometryNow();
        QPainter painter(viewport());
        if (m_rasterDrawRow)
            paintWithRaster(painter, geometry, event->region());
        else
            paintWithPainter(painter, geometry);
    } catch (const std::bad_alloc&) {
        reportPaintError(OutOfMemoryError().what());
    } catch (const std::exception& error) {
        reportPaintError(error.what());
    } catch (...) {
        reportPaintError("Unbekannter Fehler");
    }
}

// A box cannot be shown from inside a paint event; the error is reported once the paint is over,
// and further failing paints add no second box while the first is pending.
void DrawGrid::reportPaintError(const char* message) {
    if (m_paintErrorPending) return;
    m_paintErrorPending = true;
    const QByteArray text(message);
    QTimer::singleShot(0, this, [this, text] {
        reportEscapedError(text.constData());
        m_paintErrorPending = false;
    });
}

QColor DrawGrid::lineColor() const {
    const QColor silver(0xC0, 0xC0, 0xC0);
    return m_gridColor == silver ? QColor(0x80, 0x80, 0x80) : silver;
}

void DrawGrid::paintWithPainter(QPainter& painter, const GridGeometry& geometry) {
    painter.fillRect(viewport()->rect(), m_gridColor);
    forEachVisibleCell(geometry, [&](int col, int row, const QRect& rect) {
        if (m_defaultDrawing) paintDefaultCell(painter, col, row, rect);
        if (m_drawCell) m_drawCell(painter, col, row, rect);
    });
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const QColor lines = lineColor();
    for (int col : visibleIndices(cols))
        painter.fillRect(cols.positionOf(col) + cols.size, 0, cols.line, rows.cellsExtent(), lines);
    for (int row : visibleIndices(rows))
        painter.fillRect(0, rows.positionOf(row) + rows.size, cols.cellsExtent(), rows.line, lines);
    if (m_defaultDrawing) paintFocusFrame(painter, geometry);
}

void DrawGrid::paintDefaultCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (col < m_cols.fixedCount() || row < m_rows.fixedCount()) {
        painter.fillRect(rect, palette().button());
    } else if (CellCoord{col, row} == m_current && !hasFocus()) {
        painter.fillRect(rect, palette().highlight());
    } else {
        painter.fillRect(rect, m_gridColor);
    }
}

void DrawGrid::paintFocusFrame(QPainter& painter, const GridGeometry& geometry) {
    if (!hasFocus() || !m_current.valid() || !geometry.isVisible(m_current.col, m_current.row))
        return;
    QStyleOptionFocusRect option;
    option.initFrom(viewport());
    option.rect = toQRect(geometry.cellRect(m_current.col, m_current.row));
    option.backgroundColor = m_gridColor;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// The raster is brought up to date only where it no longer shows the grid; the paint itself
// copies just the region asked for, so presenting a few cells copies a few cells.
void DrawGrid::paintWithRaster(QPainter& painter, const GridGeometry& geometry,
                               const QRegion& region) {
    if (!rasterShowsGrid(geometry)) paintWholeRaster(geometry);
    if (m_rasterImage.isNull()) return;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : region) painter.drawImage(rect.topLeft(), m_rasterImage, rect);
}

// Row by row: the band of a row of cells is laid in the line colour (the lines between the
// cells) and the cells are drawn over it while its image lines are still in the cache. Only the
// part of the viewport beyond the cells gets the grid colour; a cell shows what its callback
// draws, so the callback paints every pixel of it (clearCell gives the grid colour).
void DrawGrid::paintWholeRaster(const GridGeometry& geometry) {
    const QSize size = viewport()->size();
    if (m_rasterImage.size() != size) m_rasterImage = QImage(size, QImage::Format_RGB32);
    if (m_rasterImage.isNull()) return;
    m_raster.attach(&m_rasterImage, m_gridColor.rgb());
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const int cellsRight = std::min(size.width(), cols.cellsExtent());
    const int cellsBottom = std::min(size.height(), rows.cellsExtent());
    const QRgb background = m_gridColor.rgb();
    // Nothing draws beyond the cells, so that part keeps its colour from paint to paint.
    const OutsideCells outside{size, cellsRight, cellsBottom, background};
    if (outside != m_outsidePainted) {
        m_raster.fillRect({cellsRight, 0, size.width() - cellsRight, size.height()}, background);
        m_raster.fillRect({0, cellsBottom, cellsRight, size.height() - cellsBottom}, background);
        m_outsidePainted = outside;
    }

    const QRgb lines = lineColor().rgb();
    const bool anyLines = cols.line > 0 || rows.line > 0;
    const std::vector<int> visibleCols = visibleIndices(cols);
    std::vector<int> lefts;
    lefts.reserve(visibleCols.size());
    for (int col : visibleCols) lefts.push_back(cols.positionOf(col));
    for (int row : visibleIndices(rows)) {
        const int top = rows.positionOf(row);
        if (anyLines) m_raster.fillRect({0, top, cellsRight, rows.pitch()}, lines);
        const RasterRow cells{
            row, top, cols.size, rows.size, visibleCols.data(), lefts.data(), visibleCols.size()};
        m_rasterDrawRow(m_raster, cells);
    }
    m_rasterLayout = rasterLayoutNow(geometry);
    m_rasterStale = false;
    if (m_rasterRepainted) m_rasterRepainted();
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    guarded([&] { press(event, false); });
}

void DrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guarded([&] { press(event, true); });
}

void DrawGrid::press(QMouseEvent* event, bool doubleClick) {
    const QPoint pos = event->position().toPoint();
    const ShiftState shift{event->buttons(), event->modifiers(), doubleClick};
    if (event->button() == Qt::LeftButton) {
        m_leftSelecting = true;
        const bool extendsRange = m_rangeSelect && (event->modifiers() & Qt::ShiftModifier);
        if (!extendsRange) selectByMouse(mouseToCell(pos));
    }
    if (m_mouseDown) m_mouseDown(event->button(), shift, pos.x(), pos.y());
}

void DrawGrid::selectByMouse(const CellCoord& cell) {
    if (!cell.valid() || cell.col < m_cols.fixedCount() || cell.row < m_rows.fixedCount()) return;
    trySelect(cell);
}

bool DrawGrid::trySelect(const CellCoord& cell) {
    const bool allowed = !m_selectCell || m_selectCell(cell.col, cell.row);
    if (allowed) {
        m_current = cell;
        showCurrentCell();
    }
    return allowed;
}

void DrawGrid::mouseMoveEvent(QMouseEvent* event) {
    guarded([&] {
        const QPoint pos = event->position().toPoint();
        const ShiftState shift{event->buttons(), event->modifiers(), false};
        if (m_leftSelecting && !m_rangeSelect && (event->buttons() & Qt::LeftButton)) {
            const CellCoord cell = mouseToCell(pos);
            if (cell != m_current) selectByMouse(cell);
        }
        if (m_mouseMove) m_mouseMove(Qt::NoButton, shift, pos.x(), pos.y());
    });
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    guarded([&] {
        if (event->button() == Qt::LeftButton) m_leftSelecting = false;
        const QPoint pos = event->position().toPoint();
        const ShiftState shift{event->buttons(), event->modifiers(), false};
        if (m_mouseUp) m_mouseUp(event->button(), shift, pos.x(), pos.y());
    });
}

void DrawGrid::keyPressEvent(QKeyEvent* event) {
    bool handled = true;
    guarded([&] {
        switch (event->key()) {
            case Qt::Key_Left:
                moveCurrentBy(-1, 0);
                break;
            case Qt::Key_Right:
                moveCurrentBy(1, 0);
                break;
            case Qt::Key_Up:
                moveCurrentBy(0, -1);
                break;
            case Qt::Key_Down:
                moveCurrentBy(0, 1);
                break;
            default:
                handled = false;
        }
    });
    if (!handled) QAbstractScrollArea::keyPressEvent(event);
}

void DrawGrid::moveCurrentBy(int dCol, int dRow) {
    const int fixedCols = m_cols.fixedCount();
    const int fixedRows = m_rows.fixedCount();
    if (m_cols.count <= fixedCols || m_rows.count <= fixedRows) return;
    CellCoord target{fixedCols, fixedRows};
    if (m_current.valid()) {
        target.col = std::clamp(m_current.col + dCol, fixedCols, m_cols.count - 1);
        target.row = std::clamp(m_current.row + dRow, fixedRows, m_rows.count - 1);
        if (target == m_current) return;
    }
    if (trySelect(target)) scrollIntoView(target);
}

void DrawGrid::scrollIntoView(const CellCoord& cell) {
    auto firstShowing = [](const GridAxis& axis, int index) {
        if (index < axis.fixedCount()) return axis.first;
        if (index < axis.first) return index;
        const int shown = std::max(1, axis.whollyVisible());
        return index >= axis.first + shown ? index - shown + 1 : axis.first;
    };
    setFirst(m_cols, firstShowing(m_cols, cell.col));
    setFirst(m_rows, firstShowing(m_rows, cell.row));
}

void DrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    showCurrentCell();
}

void DrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    showCurrentCell();
}

}  // namespace toolkit
