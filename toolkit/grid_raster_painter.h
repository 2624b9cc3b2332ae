// The owner-drawn grid's painting through rasters, for views that repaint many small cells at
// high rates. The owner draws the visible cells row by row into a CellRaster (solid rectangles
// and inscribed ellipses written straight into an image), painting every pixel of its cells
// (CellRaster::clearCell gives the grid colour); this painter adds the lines between them and
// the grid colour beyond them.
//
// - A paint of a region the surface asks for copies the grid's own raster while it shows the
//   grid as it stands, and otherwise paints every cell of the region afresh from the owner's
//   cells: straight into Qt's image where that is a plain one, else into the raster, which is
//   then copied. So the owner's cells must always show what the view is meant to show.
// - A frame of changed cells (repaintCells) paints just those cells into the raster and presents
//   only the rectangles around them; a block (repaintBlock) does the same for every cell of a
//   block, its rows shared out as a whole view's are. The raster is painted whole first where it
//   no longer shows the grid (after a change of geometry, view size or grid colour, or once
//   marked stale), and the whole view is repainted instead while the view itself is stale.
// - A whole view the painter repaints itself (repaintAll, presentWholeView) is presented in
//   parts one below the other where wholeViewParts() says so (on X11): all painted from one
//   start of the paint, as one paint of the whole view.
// - The rows of a large region are shared out among a few painting threads, so the draw-row
//   callback runs for different rows at once and must change nothing it shares. The
//   paint-starting callback runs on the GUI thread before the rows of a paint and says whether
//   the paint covers the whole view.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "toolkit/band_workers.h"
#include "toolkit/cell_raster.h"
#include "toolkit/grid_geometry.h"

class QPainter;
class QWidget;

namespace toolkit {

// A rectangle of the Qt-free geometry in Qt's terms.
inline QRect toQRect(const PixelRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// The grid as it is to look now besides the owner's cells: its geometry (the viewport's size
// included) and its two colours.
struct GridLook {
    GridGeometry geometry;
    QRgb background = 0;  // the grid colour, beyond the cells
    QRgb lines = 0;       // the lines after each cell

    QSize viewSize() const { return {geometry.columns().view, geometry.rows().view}; }
    QRect viewRect() const { return {QPoint(0, 0), viewSize()}; }
};

class GridRasterPainter {
public:
    // Paints all visible cells of one row at once.
    using DrawRowHandler = std::function<void(CellRaster&, const RasterRow& cells)>;
    using PaintStartingHandler = std::function<void(bool wholeView)>;

    // Presents on surface, whose paint events call paint().
    explicit GridRasterPainter(QWidget& surface);

    // True once the owner paints through the raster.
    bool active() const { return static_cast<bool>(m_drawRow); }
    void onDrawRow(DrawRowHandler handler) { m_drawRow = std::move(handler); }
    void onPaintStarting(PaintStartingHandler handler) { m_paintStarting = std::move(handler); }

    // Every cell is painted afresh at the next paint; the raster no longer shows the grid.
    void markStale();
    bool viewStale() const { return m_viewStale; }
    // True while the view shows the grid as look has it but for the owner's changed cells, so
    // that a frame may paint just those.
    bool viewShowsGrid(const GridLook& look) const;
    // Marks stale and repaints the whole surface before returning.
    void repaintAll(const GridLook& look);
    // Repaints the whole surface before returning, in parts presented one after the other
    // where wholeViewParts() says so, each a few rows of cells of look.
    void presentWholeView(const GridLook& look);
    // How many parts, one below the other, a whole view is presented in: on X11 two, since the
    // server copies the first while the second is painted (a large view's present is a copy
    // of megabytes there, a third of a full repaint); elsewhere one, as a compositor that gets
    // a buffer per present could show the first part alone.
    int wholeViewParts() const { return m_wholeViewParts; }
    void setWholeViewParts(int parts) { m_wholeViewParts = std::max(1, parts); }
    // Says that a paint of most of the surface follows soon: where it is large enough to be
    // shared out, the painting threads are woken now and wait awake for it a while
    // (BandWorkers::prepare), so that waking them is not part of the paint.
    void expectLargePaint();
    // Paints the region of the surface (viewport pixels) with painter, which paints on it.
    void paint(QPainter& painter, const GridLook& look, const QRegion& region);
    // Repaints and presents only the rectangles around the visible ones among the cells before
    // returning; the cells come row by row from the top, left to right within a row.
    void repaintCells(const GridLook& look, const std::vector<CellCoord>& cells);
    // Like repaintCells for every visible cell of the columns cols and the rows rows.
    void repaintBlock(const GridLook& look, IndexSpan cols, IndexSpan rows);

private:
    // What the pixels of the view depend on besides the owner's cells.
    struct ViewLayout {
        GridAxis cols;
        GridAxis rows;
        QRgb background = 0;
        QRgb lines = 0;
        friend bool operator==(const ViewLayout&, const ViewLayout&) = default;
    };
    static ViewLayout layoutOf(const GridLook& look);

    // Where a painter's pixels end up, when that is a plain 32-bit image reached without
    // scaling (Qt's backing store on most platforms): the image and the painter's origin in it.
    struct DirectTarget {
        QImage* image = nullptr;
        QPoint origin;
    };
    static DirectTarget directTarget(QPainter& painter);

    // What the bands of one rectangle's paint share, taken on the GUI thread.
    struct RasterPaint {
        const GridLook& look;
        RasterRow cells;  // the columns reaching into the rectangle
        int cellsRight;
        int cellsBottom;
        int viewRight;
    };

    // What a whole view presented in parts has painted so far.
    struct PartsPaint {
        bool active = false;
        bool started = false;  // the paint-starting callback has run
        QRegion painted;
        QRegion intoRaster;
    };

    bool repaintedAllInstead(const GridLook& look);
    void paintPartOfWholeView(QPainter& painter, const DirectTarget& target, const GridLook& look,
                              const QRegion& region);
    void notePaintedWhole(const GridLook& look);
    bool paintRasterAfreshIfStale(const GridLook& look);
    void paintWholeRaster(const GridLook& look);
    void noteRasterShowsGrid(const GridLook& look);
    bool rasterShowsGrid(const GridLook& look) const;
    QImage& rasterImage(QSize size);
    void rasterCellsOfRow(const GridGeometry& geometry, std::span<const CellCoord> rowCells,
                          bool paint, std::vector<QRect>& dirtyRows);
    void paintCellsInto(QImage& image, QPoint origin, const GridLook& look, const QRegion& region);
    void presentRaster(QPainter& painter, const DirectTarget& target, const QRegion& region);
    void paintRasterRect(const GridLook& look, const QRect& rect);
    void paintRasterLines(const RasterPaint& paint, CellRaster& raster,
                          std::span<const int> bandRows, int top, int bottom) const;

    // Twelve threads painted no faster than eight on a 15-core machine.
    static constexpr int kMaxWorkers = 8;

    QWidget& m_surface;
    int m_wholeViewParts = 1;
    PartsPaint m_parts;
    bool m_viewStale = true;   // the owner's cells must all be painted afresh
    ViewLayout m_shownLayout;  // as the view was last painted whole
    // The grid's own raster, which frames change cell by cell, and what it was painted for.
    QImage m_rasterImage;
    bool m_rasterValid = false;
    ViewLayout m_rasterLayout;
    std::vector<int> m_rowCols;   // the columns of one row being repainted
    std::vector<int> m_rowLefts;  // and their left pixels
    BandWorkers m_workers{kMaxWorkers};
    std::vector<CellRaster> m_rasters{static_cast<size_t>(kMaxWorkers)};  // one per worker

    DrawRowHandler m_drawRow;
    PaintStartingHandler m_paintStarting;
};

}  // namespace toolkit
