#include "toolkit/grid_raster_painter.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace toolkit {

namespace {

// A region smaller than this many pixels is painted on the GUI thread alone.
constexpr int kPixelsPerBand = 64 * 1024;
// The width of the tiles a band is painted in.
constexpr int kTilePixels = 256;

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

GridRasterPainter::GridRasterPainter(QWidget& surface)
    : m_surface(surface),
      m_wholeViewParts(QGuiApplication::platformName() == QLatin1String("xcb") ? 2 : 1) {}

void GridRasterPainter::markStale() {
    m_viewStale = true;
    m_rasterValid = false;
}

void GridRasterPainter::repaintAll(const GridLook& look) {
    markStale();
    presentWholeView(look);
}

namespace {

// The top of the first row of cells at or below y, so that no row is painted in two parts.
int rowTopFrom(const GridAxis& rows, int y) {
    for (int row : rows.visibleIndices())
        if (rows.positionOf(row) >= y) return rows.positionOf(row);
    return y;
}

}  // namespace

// The painting threads are woken first: they wake while the window system answers what Qt
// asks before the first part's paint. The parts are painted from what the paint-starting
// callback prepared for the first, as one paint of the whole view.
void GridRasterPainter::presentWholeView(const GridLook& look) {
    const QRect view = m_surface.rect();
    if (m_wholeViewParts <= 1 || !m_surface.isVisible() || view.isEmpty()) {
        m_surface.repaint();
        return;
    }
    expectLargePaint();
    m_parts = {};
    m_parts.active = true;
    struct PartsEnd {
        PartsPaint& parts;
        ~PartsEnd() { parts = {}; }
    } partsEnd{m_parts};
    int top = 0;
    for (int part = 1; part <= m_wholeViewParts; ++part) {
        const int bottom =
            part == m_wholeViewParts
                ? view.height()
                : rowTopFrom(look.geometry.rows(), view.height() * part / m_wholeViewParts);
        if (bottom > top) m_surface.repaint(QRect(0, top, view.width(), bottom - top));
        top = std::max(top, bottom);
    }
}

void GridRasterPainter::expectLargePaint() {
    if (area(m_surface.rect()) >= 2 * kPixelsPerBand) m_workers.prepare();
}

// A frame paints into the raster only what changed while the view shows the grid as it stands;
// otherwise the whole view is repainted instead, and true returned.
bool GridRasterPainter::repaintedAllInstead(const GridLook& look) {
    if (active() && viewShowsGrid(look)) return false;
    repaintAll(look);
    return true;
}

// Paints the raster whole, and returns true, where it no longer shows the grid; else readies
// the owner for a frame's part.
bool GridRasterPainter::paintRasterAfreshIfStale(const GridLook& look) {
    if (!rasterShowsGrid(look)) {
        paintWholeRaster(look);
        return true;
    }
    if (m_paintStarting) m_paintStarting(false);
    return false;
}

// The changed cells are painted into the grid's own raster, which is painted whole first when it
// does not show the grid, and the rectangles around them are copied from it.
void GridRasterPainter::repaintCells(const GridLook& look, const std::vector<CellCoord>& cells) {
    if (repaintedAllInstead(look) || cells.empty()) return;
    const bool rasterAfresh = paintRasterAfreshIfStale(look);
    if (!rasterAfresh) m_rasters[0].attach(m_rasterImage, {}, look.background);
    std::vector<QRect> dirtyRows;
    for (size_t first = 0; first < cells.size();) {
        size_t end = first + 1;
        while (end < cells.size() && cells[end].row == cells[first].row) ++end;
        rasterCellsOfRow(look.geometry, std::span(cells).subspan(first, end - first), !rasterAfresh,
                         dirtyRows);
        first = end;
    }
    if (dirtyRows.empty()) return;
    const std::vector<QRect> bands = joinIntoBands(dirtyRows);
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    m_surface.repaint(region);
}

void GridRasterPainter::repaintBlock(const GridLook& look, IndexSpan cols, IndexSpan rows) {
    if (repaintedAllInstead(look) || cols.empty() || rows.empty()) return;
    const GridGeometry& geometry = look.geometry;
    const QRect block = toQRect(geometry.cellRect(cols.first, rows.first))
                            .united(toQRect(geometry.cellRect(cols.last, rows.last)))
                            .adjusted(0, 0, geometry.columns().line, geometry.rows().line) &
                        look.viewRect();
    if (block.isEmpty()) return;
    if (!paintRasterAfreshIfStale(look)) paintCellsInto(m_rasterImage, {}, look, block);
    m_surface.repaint(block);
}

// Notes the rectangle that spans the visible ones among cells of one row, and paints them into
// the raster when asked to.
void GridRasterPainter::rasterCellsOfRow(const GridGeometry& geometry,
                                         std::span<const CellCoord> rowCells, bool paint,
                                         std::vector<QRect>& dirtyRows) {
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const int row = rowCells.front().row;
    m_rowCols.clear();
    m_rowLefts.clear();
    for (const CellCoord& cell : rowCells) {
        if (!geometry.isVisible(cell.col, row)) continue;
        m_rowCols.push_back(cell.col);
        m_rowLefts.push_back(cols.positionOf(cell.col));
    }
    if (m_rowCols.empty()) return;
    const RasterRow cells{row,
                          rows.positionOf(row),
                          cols.size,
                          rows.size,
                          m_rowCols.data(),
                          m_rowLefts.data(),
                          m_rowCols.size()};
    if (paint) m_drawRow(m_rasters[0], cells);
    const auto [minLeft, maxLeft] = std::minmax_element(m_rowLefts.begin(), m_rowLefts.end());
    dirtyRows.emplace_back(*minLeft, cells.top, *maxLeft + cols.size - *minLeft, rows.size);
}

GridRasterPainter::ViewLayout GridRasterPainter::layoutOf(const GridLook& look) {
    return {look.geometry.columns(), look.geometry.rows(), look.background, look.lines};
}

bool GridRasterPainter::viewShowsGrid(const GridLook& look) const {
    return !m_viewStale && m_shownLayout == layoutOf(look);
}

bool GridRasterPainter::rasterShowsGrid(const GridLook& look) const {
    return m_rasterValid && m_rasterImage.size() == look.viewSize() &&
           m_rasterLayout == layoutOf(look);
}

GridRasterPainter::DirectTarget GridRasterPainter::directTarget(QPainter& painter) {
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
void GridRasterPainter::paint(QPainter& painter, const GridLook& look, const QRegion& asked) {
    const QRegion region = asked & look.viewRect();
    if (region.isEmpty()) return;
    const DirectTarget target = directTarget(painter);
    if (rasterShowsGrid(look)) {
        presentRaster(painter, target, region);
        return;
    }
    if (m_parts.active) {
        paintPartOfWholeView(painter, target, look, region);
        return;
    }
    const bool wholeView = (QRegion(look.viewRect()) - region).isEmpty();
    if (m_paintStarting) m_paintStarting(wholeView);
    if (target.image) {
        paintCellsInto(*target.image, target.origin, look, region);
    } else {
        paintCellsInto(rasterImage(look.viewSize()), {}, look, region);
        presentRaster(painter, target, region);
        if (wholeView) noteRasterShowsGrid(look);
    }
    if (wholeView) notePaintedWhole(look);
}

// A part of a whole view presented in parts. Once the parts cover the view, it shows the grid
// as it stands, and the raster too where they were all painted through it.
void GridRasterPainter::paintPartOfWholeView(QPainter& painter, const DirectTarget& target,
                                             const GridLook& look, const QRegion& region) {
    if (!m_parts.started && m_paintStarting) m_paintStarting(true);
    m_parts.started = true;
    if (target.image) {
        paintCellsInto(*target.image, target.origin, look, region);
    } else {
        paintCellsInto(rasterImage(look.viewSize()), {}, look, region);
        presentRaster(painter, target, region);
        m_parts.intoRaster += region;
    }
    m_parts.painted += region;
    const QRegion view(look.viewRect());
    if (!(view - m_parts.painted).isEmpty()) return;
    notePaintedWhole(look);
    if ((view - m_parts.intoRaster).isEmpty()) noteRasterShowsGrid(look);
}

void GridRasterPainter::notePaintedWhole(const GridLook& look) {
    m_shownLayout = layoutOf(look);
    m_viewStale = false;
}

// Paints every visible cell into the raster, without presenting it.
void GridRasterPainter::paintWholeRaster(const GridLook& look) {
    if (m_paintStarting) m_paintStarting(true);
    paintCellsInto(rasterImage(look.viewSize()), {}, look, look.viewRect());
    noteRasterShowsGrid(look);
}

void GridRasterPainter::noteRasterShowsGrid(const GridLook& look) {
    m_rasterValid = true;
    m_rasterLayout = layoutOf(look);
}

QImage& GridRasterPainter::rasterImage(QSize size) {
    if (m_rasterImage.size() != size) {
        m_rasterValid = false;
        m_rasterImage = QImage(size, QImage::Format_RGB32);
        if (m_rasterImage.isNull() && !size.isEmpty()) throw std::bad_alloc();
    }
    return m_rasterImage;
}

void GridRasterPainter::paintCellsInto(QImage& image, QPoint origin, const GridLook& look,
                                       const QRegion& region) {
    for (CellRaster& raster : m_rasters) raster.attach(image, origin, look.background);
    for (const QRect& rect : region) paintRasterRect(look, rect);
}

// The raster's pixels are opaque, so they are copied as they stand: into a plain image line by
// line, large rectangles shared out among the threads; elsewhere Qt draws the image.
void GridRasterPainter::presentRaster(QPainter& painter, const DirectTarget& target,
                                      const QRegion& region) {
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
    for (int i : axis.visibleIndices()) {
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
void GridRasterPainter::paintRasterRect(const GridLook& look, const QRect& rect) {
    const GridAxis& cols = look.geometry.columns();
    const GridAxis& rows = look.geometry.rows();
    const std::vector<int> paintedCols = indicesReaching(cols, rect.left(), rect.right() + 1);
    const std::vector<int> paintedRows = indicesReaching(rows, rect.top(), rect.bottom() + 1);
    std::vector<int> lefts;
    lefts.reserve(paintedCols.size());
    for (int col : paintedCols) lefts.push_back(cols.positionOf(col));
    const RasterPaint paint{
        .look = look,
        .cells = {0, 0, cols.size, rows.size, paintedCols.data(), lefts.data(), paintedCols.size()},
        .cellsRight = std::min(cols.view, cols.cellsExtent()),
        .cellsBottom = std::min(rows.view, rows.cellsExtent()),
        .viewRight = cols.view};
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
void GridRasterPainter::paintRasterLines(const RasterPaint& paint, CellRaster& raster,
                                         std::span<const int> bandRows, int top, int bottom) const {
    const GridAxis& cols = paint.look.geometry.columns();
    const GridAxis& rows = paint.look.geometry.rows();
    raster.fillRect({paint.cellsRight, top, paint.viewRight - paint.cellsRight, bottom - top},
                    paint.look.background);
    raster.fillRect({0, paint.cellsBottom, paint.cellsRight, bottom - paint.cellsBottom},
                    paint.look.background);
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
            m_drawRow(raster, tile);
            raster.fillAtEach(tile.lefts, tile.count, cols.size, cols.line, tile.top, rows.size,
                              paint.look.lines);
        }
    }
    if (rows.line == 0) return;
    for (int row : bandRows)
        raster.fillRect({0, rows.positionOf(row) + rows.size, paint.cellsRight, rows.line},
                        paint.look.lines);
}

}  // namespace toolkit
