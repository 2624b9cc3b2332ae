#include "toolkit/draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <span>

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

void CellRaster::attach(QImage& image, QPoint origin, QRgb background) {
    m_background = background;
    m_bits = image.bits();  // detaches once, not at every line
    m_stride = image.bytesPerLine();
    m_origin = origin;
    m_imageArea = image.rect().translated(-origin);
    m_clip = m_imageArea;
}

void CellRaster::fillEllipse(const QRect& rect, QRgb color) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const Spans& spans = ellipseSpans(rect.width(), rect.height());
    const int firstRow = std::max(0, m_clip.top() - rect.top());
    const int endRow = std::min(rect.height(), m_clip.bottom() + 1 - rect.top());
    for (int j = firstRow; j < endRow; ++j) {
        const auto [spanFrom, spanTo] = spans[static_cast<size_t>(j)];
        const int from = std::max(rect.left() + spanFrom, m_clip.left());
        const int to = std::min(rect.left() + spanTo, m_clip.right() + 1);
        if (from < to) std::fill(line(rect.top() + j) + from, line(rect.top() + j) + to, color);
    }
}

void CellRaster::fillAtEach(const int* lefts, size_t count, int offset, int width, int top,
                            int height, QRgb color) {
    withConstantWidth(width, [&]<int kWidth>() {
        forEachSpan<kWidth>(lefts, count, offset, width, top, height,
                            [color]<int N>(QRgb* pixels, int, int n, int, size_t) {
                                std::fill_n(pixels, N > 0 ? N : n, color);
                            });
    });
}

void CellRaster::copyPictures(const RasterRow& cells, const uint8_t* kinds, const QRgb* pictures) {
    const qsizetype pictureSize = qsizetype{cells.width} * cells.height;
    withConstantWidth(cells.width, [&]<int kWidth>() {
        forEachSpan<kWidth>(
            cells.lefts, cells.count, 0, cells.width, cells.top, cells.height,
            [&]<int N>(QRgb* pixels, int skip, int n, int line, size_t i) {
                const QRgb* source =
                    pictures + kinds[i] * pictureSize + qsizetype{line} * cells.width + skip;
                std::memcpy(pixels, source, sizeof(QRgb) * static_cast<size_t>(N > 0 ? N : n));
            });
    });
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
    m_viewStale = true;
    m_rasterValid = false;
    viewport()->update();
}

void DrawGrid::repaintAll() {
    m_viewStale = true;
    m_rasterValid = false;
    viewport()->repaint();
}

// The changed cells are painted into the grid's own raster, which is painted whole first when it
// does not show the grid, and the rectangles around them are copied from it.
void DrawGrid::repaintCells(const std::vector<CellCoord>& cells) {
    updateViewSize();
    const GridGeometry geometry = geometryNow();
    if (!m_rasterDrawRow || !viewShowsGrid(geometry)) {
        repaintAll();
        return;
    }
    if (cells.empty()) return;
    const bool rasterAfresh = !rasterShowsGrid(geometry);
    if (rasterAfresh) {
        paintWholeRaster(geometry);
    } else {
        if (m_rasterPaintStarting) m_rasterPaintStarting(false);
        m_rasters[0].attach(m_rasterImage, {}, m_gridColor.rgb());
    }
    std::vector<QRect> dirtyRows;
    for (size_t first = 0; first < cells.size();) {
        size_t end = first + 1;
        while (end < cells.size() && cells[end].row == cells[first].row) ++end;
        rasterCellsOfRow(geometry, &cells[first], end - first, !rasterAfresh, dirtyRows);
        first = end;
    }
    if (dirtyRows.empty()) return;
    const std::vector<QRect> bands = joinIntoBands(dirtyRows);
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    viewport()->repaint(region);
}

// Notes the rectangle that spans the visible ones among cells of one row, and paints them into
// the raster when asked to.
void DrawGrid::rasterCellsOfRow(const GridGeometry& geometry, const CellCoord* first, size_t count,
                                bool paint, std::vector<QRect>& dirtyRows) {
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
    if (paint) m_rasterDrawRow(m_rasters[0], cells);
    const auto [minLeft, maxLeft] = std::minmax_element(m_rowLefts.begin(), m_rowLefts.end());
    dirtyRows.emplace_back(*minLeft, cells.top, *maxLeft + cols.size - *minLeft, rows.size);
}

DrawGrid::ViewLayout DrawGrid::viewLayoutNow(const GridGeometry& geometry) const {
    return {geometry.columns(), geometry.rows(), m_gridColor.rgb()};
}

bool DrawGrid::viewShowsGrid(const GridGeometry& geometry) const {
    return !m_viewStale && m_shownLayout == viewLayoutNow(geometry);
}

bool DrawGrid::rasterShowsGrid(const GridGeometry& geometry) const {
    return m_rasterValid && m_rasterImage.size() == viewport()->size() &&
           m_rasterLayout == viewLayoutNow(geometry);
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

namespace {

// A region smaller than this many pixels is painted on the GUI thread alone.
constexpr int kPixelsPerBand = 64 * 1024;
// The width of the tiles a band is painted in.
constexpr int kTilePixels = 256;

}  // namespace

DrawGrid::DirectTarget DrawGrid::directTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(device);
    const bool plain = image->format() == QImage::Format_RGB32 ||
                       image->format() == QImage::Format_ARGB32_Premultiplied;
    // A shared image would be copied at the first write, away from the painter.
    if (!plain || !image->isDetached() || image->devicePixelRatio() != 1.0) return {};
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate) return {};
    const QPoint origin(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (origin.x() != transform.dx() || origin.y() != transform.dy()) return {};
    return {image, origin};
}

// A raster that shows the grid is copied. Otherwise every cell of the region is painted from the
// owner's cells: where Qt paints into a plain image straight into it, elsewhere into the raster,
// which is then copied.
void DrawGrid::paintWithRaster(QPainter& painter, const GridGeometry& geometry,
                               const QRegion& asked) {
    const QRegion region = asked & viewport()->rect();
    if (region.isEmpty()) return;
    const DirectTarget target = directTarget(painter);
    if (rasterShowsGrid(geometry)) {
        presentRaster(painter, target, region);
        return;
    }
    const bool wholeView = (QRegion(viewport()->rect()) - region).isEmpty();
    if (m_rasterPaintStarting) m_rasterPaintStarting(wholeView);
    if (target.image) {
        paintCellsInto(*target.image, target.origin, geometry, region);
    } else {
        paintCellsInto(rasterImage(), {}, geometry, region);
        presentRaster(painter, target, region);
        if (wholeView) noteRasterShowsGrid(geometry);
    }
    if (wholeView) {
        m_shownLayout = viewLayoutNow(geometry);
        m_viewStale = false;
    }
}

// Paints every visible cell into the raster, without presenting it.
void DrawGrid::paintWholeRaster(const GridGeometry& geometry) {
    if (m_rasterPaintStarting) m_rasterPaintStarting(true);
    paintCellsInto(rasterImage(), {}, geometry, viewport()->rect());
    noteRasterShowsGrid(geometry);
}

void DrawGrid::noteRasterShowsGrid(const GridGeometry& geometry) {
    m_rasterValid = true;
    m_rasterLayout = viewLayoutNow(geometry);
}

QImage& DrawGrid::rasterImage() {
    if (m_rasterImage.size() != viewport()->size()) {
        m_rasterValid = false;
        m_rasterImage = QImage(viewport()->size(), QImage::Format_RGB32);
        if (m_rasterImage.isNull() && !viewport()->size().isEmpty()) throw std::bad_alloc();
    }
    return m_rasterImage;
}

void DrawGrid::paintCellsInto(QImage& image, QPoint origin, const GridGeometry& geometry,
                              const QRegion& region) {
    for (CellRaster& raster : m_rasters) raster.attach(image, origin, m_gridColor.rgb());
    for (const QRect& rect : region) paintRasterRect(geometry, rect);
}

// The raster's pixels are opaque, so they are copied as they stand: into a plain image line by
// line, large rectangles shared out among the threads; elsewhere Qt draws the image.
void DrawGrid::presentRaster(QPainter& painter, const DirectTarget& target, const QRegion& region) {
    if (!target.image) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : region) painter.drawImage(rect.topLeft(), m_rasterImage, rect);
        return;
    }
    const QRect targetArea = target.image->rect().translated(-target.origin);
    uchar* const targetBits = target.image->bits();
    const qsizetype targetStride = target.image->bytesPerLine();
    const uchar* const sourceBits = m_rasterImage.constBits();
    const qsizetype sourceStride = m_rasterImage.bytesPerLine();
    constexpr qsizetype kPixel = sizeof(QRgb);
    for (const QRect& asked : region) {
        const QRect rect = asked & m_rasterImage.rect() & targetArea;
        if (rect.isEmpty()) continue;
        const size_t lineBytes = static_cast<size_t>(rect.width()) * sizeof(QRgb);
        const int linesPerBand = std::max(1, kPixelsPerBand / rect.width());
        m_workers.run(rect.height(), linesPerBand, [&](int, int first, int end) {
            for (int y = rect.top() + first; y < rect.top() + end; ++y)
                std::memcpy(targetBits + (y + target.origin.y()) * targetStride +
                                (rect.left() + target.origin.x()) * kPixel,
                            sourceBits + y * sourceStride + rect.left() * kPixel, lineBytes);
        });
    }
}

namespace {

// The visible cells along an axis that reach into [from, to): a cell reaches as far as the
// line after it.
std::vector<int> indicesReaching(const GridAxis& axis, int from, int to) {
    std::vector<int> indices;
    for (int i : visibleIndices(axis)) {
        const int position = axis.positionOf(i);
        if (position < to && position + axis.pitch() > from) indices.push_back(i);
    }
    return indices;
}

}  // namespace

// Large rectangles are cut into bands of rows of cells, painted on several threads at once. A
// band owns the image lines from its first row's top to the next band's; the first band reaches
// to the rectangle's top edge. Below the last row of cells (a small field in a large view) the
// bands go on in steps of a row's pitch, so that no single band fills all that lies below.
void DrawGrid::paintRasterRect(const GridGeometry& geometry, const QRect& rect) {
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const std::vector<int> paintedCols = indicesReaching(cols, rect.left(), rect.right() + 1);
    const std::vector<int> paintedRows = indicesReaching(rows, rect.top(), rect.bottom() + 1);
    std::vector<int> lefts;
    lefts.reserve(paintedCols.size());
    for (int col : paintedCols) lefts.push_back(cols.positionOf(col));
    const RasterPaint paint{
        .geometry = geometry,
        .cells = {0, 0, cols.size, rows.size, paintedCols.data(), lefts.data(), paintedCols.size()},
        .cellsRight = std::min(viewport()->width(), cols.cellsExtent()),
        .cellsBottom = std::min(viewport()->height(), rows.cellsExtent()),
        .viewRight = viewport()->width(),
        .background = m_gridColor.rgb(),
        .lines = lineColor().rgb()};
    const int pitch = std::max(1, rows.pitch());
    const int cellRowCount = static_cast<int>(paintedRows.size());
    const int cellsEnd =
        paintedRows.empty()
            ? rect.top()
            : std::min(rect.bottom() + 1, rows.positionOf(paintedRows.back()) + pitch);
    const int rowsBelow = (rect.bottom() + 1 - cellsEnd + pitch - 1) / pitch;
    const int rowCount = std::max(1, cellRowCount + rowsBelow);
    const int rowsPerBand = std::max(1, kPixelsPerBand / std::max(1, rect.width() * pitch));
    m_workers.run(rowCount, rowsPerBand, [&](int worker, int first, int end) {
        auto firstLineOf = [&](int index) {  // the band that starts at row index
            if (index == 0) return rect.top();
            if (index >= rowCount) return rect.bottom() + 1;
            if (index >= cellRowCount) return cellsEnd + (index - cellRowCount) * pitch;
            return rows.positionOf(paintedRows[static_cast<size_t>(index)]);
        };
        const int top = firstLineOf(first);
        const int bottom = firstLineOf(end);
        CellRaster& raster = m_rasters[static_cast<size_t>(worker)];
        raster.clipTo({rect.left(), top, rect.width(), bottom - top});
        const auto rowsFirst = paintedRows.begin() + std::min(first, cellRowCount);
        const auto rowsEnd = paintedRows.begin() + std::min(end, cellRowCount);
        paintRasterLines(paint, raster, {rowsFirst, rowsEnd}, top, bottom);
    });
}

// Tile by tile, row by row: the cells, the lines after each cell, and then the lines below the
// rows; beyond the cells the grid colour. A cell shows what its callback draws, so the callback
// paints every pixel of it. Every pixel is written once: the view is megabytes, and its writes
// are what a paint costs. Tiles a few hundred pixels wide keep what a callback reads for its
// columns (an owner's cells stored column by column, say) in the cache from row to row.
// Paints inside the raster's clip only, which lies within image lines [top, bottom).
void DrawGrid::paintRasterLines(const RasterPaint& paint, CellRaster& raster,
                                std::span<const int> bandRows, int top, int bottom) const {
    const GridAxis& cols = paint.geometry.columns();
    const GridAxis& rows = paint.geometry.rows();
    raster.fillRect({paint.cellsRight, top, paint.viewRight - paint.cellsRight, bottom - top},
                    paint.background);
    raster.fillRect({0, paint.cellsBottom, paint.cellsRight, bottom - paint.cellsBottom},
                    paint.background);
    const size_t tileCols =
        static_cast<size_t>(std::max(1, kTilePixels / std::max(1, cols.pitch())));
    for (size_t first = 0; first < paint.cells.count; first += tileCols) {
        RasterRow tile = paint.cells;
        tile.cols += first;
        tile.lefts += first;
        tile.count = std::min(tileCols, paint.cells.count - first);
        for (int row : bandRows) {
            tile.row = row;
            tile.top = rows.positionOf(row);
            m_rasterDrawRow(raster, tile);
            raster.fillAtEach(tile.lefts, tile.count, cols.size, cols.line, tile.top, rows.size,
                              paint.lines);
        }
    }
    if (rows.line == 0) return;
    for (int row : bandRows)
        raster.fillRect({0, rows.positionOf(row) + rows.size, paint.cellsRight, rows.line},
                        paint.lines);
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
