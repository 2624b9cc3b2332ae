// The owner-drawn grid control: a scrolling table of equally sized cells whose content the owner
// paints in a draw-cell callback, given each visible cell's pixel rectangle.
//
// - Columns and rows: counts, leading fixed columns/rows that never scroll, default column
//   width and row height, 1-pixel grid lines after every cell (vertical and horizontal lines
//   switch separately; GridLineWidth sets their width).
// - LeftCol / TopRow: the first visible scrolling column and row. Any value is brought into
//   range (fixed count ... the position that still shows the last cell wholly), so the grid
//   never asks for a cell outside its counts. The scroll bars follow with thumb tracking; the
//   top-left-changed callback runs on every change, also while the thumb is dragged.
// - The current cell: a left press on a non-fixed cell and the cursor keys ask the select-cell
//   callback (true allows the move). A press asks also for the cell that is already current.
//   Dragging with the left button asks again for each further cell entered, unless range
//   selection is on (then the drag belongs to the mouse callbacks alone, and Shift+click does
//   not select). removeSelection() leaves no cell current.
// - Painting: the viewport is filled with the grid colour; with default drawing each cell is
//   then filled (fixed cells in the button colour, the current cell highlighted while the grid
//   has no focus) before the draw-cell callback runs, and the focused current cell gets a focus
//   frame. Only visible cells are painted. A grid that must repaint many small cells at high
//   rates sets a raster callback instead, called per row of visible cells: cells are then
//   drawn row by row through a CellRaster (solid rectangles and inscribed ellipses written
//   straight into an image). A raster callback paints every pixel of its cells
//   (CellRaster::clearCell gives the grid colour); the grid paints the lines between them.
//   The raster-paint-starting callback runs on the GUI thread before the rows of a paint and
//   says whether the paint covers the whole view; the rows of a large region are shared out
//   among a few threads, so the raster callback runs for different rows at once and must
//   change nothing it shares. repaintCells() paints just the cells named into a raster of the
//   grid's own, painted whole first where it no longer shows the grid (after a change of
//   scroll position, sizes, lines, grid colour or view size, or a refresh), and presents only
//   the rectangles around them: a few changed cells cost a few cells' painting and copying.
//   repaintBlock() does the same for every cell of a block, its rows shared out as a whole
//   view's are, for frames in which most cells of a large block changed.
//   Whatever else Qt asks to be painted is copied from that raster while it shows the grid,
//   and otherwise painted afresh from the owner's cells (straight into Qt's image where that
//   is a plain one), so the owner's cells must always show what the view is meant to show.
//   refresh() asks for the whole view.
// - Mouse callbacks report the button, the exact button and modifier state and the viewport
//   position; mouseToCell maps a position to (-1, -1) outside the cell area.
// Every entry from Qt runs behind toolkit::guarded.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/band_workers.h"
#include "toolkit/cell_raster.h"
#include "toolkit/grid_geometry.h"

namespace toolkit {

// The state of the mouse buttons and modifier keys at a mouse event, compared as an exact set.
struct ShiftState {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool doubleClick = false;

    // Exactly this one button, no modifier key, no double click.
    bool only(Qt::MouseButton button) const;
};

class DrawGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int LeftCol READ leftCol WRITE setLeftCol)
    Q_PROPERTY(int TopRow READ topRow WRITE setTopRow)
    Q_PROPERTY(int DefaultColWidth READ defaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int GridLineWidth READ gridLineWidth WRITE setGridLineWidth)

public:
    using DrawCellHandler = std::function<void(QPainter&, int col, int row, const QRect& rect)>;
    // Paints all visible cells of one row at once: the form of the raster callback for views
    // that repaint many small cells per timer tick.
    using RasterDrawRowHandler = std::function<void(CellRaster&, const RasterRow& cells)>;
    using SelectCellHandler = std::function<bool(int col, int row)>;
    using MouseHandler =
        std::function<void(Qt::MouseButton button, const ShiftState& shift, int x, int y)>;
    using Handler = std::function<void()>;
    using RasterPaintStartingHandler = std::function<void(bool wholeView)>;

    explicit DrawGrid(QWidget* parent = nullptr);

    int colCount() const { return m_cols.count; }
    int rowCount() const { return m_rows.count; }
    void setColCount(int count);
    void setRowCount(int count);
    int fixedCols() const { return m_cols.fixed; }
    int fixedRows() const { return m_rows.fixed; }
    void setFixedCols(int count);
    void setFixedRows(int count);

    int defaultColWidth() const { return m_cols.size; }
    int defaultRowHeight() const { return m_rows.size; }
    void setDefaultColWidth(int pixels);
    void setDefaultRowHeight(int pixels);
    int gridLineWidth() const { return m_lineWidth; }
    void setGridLineWidth(int pixels);
    bool vertLines() const { return m_vertLines; }
    bool horzLines() const { return m_horzLines; }
    void setVertLines(bool on);
    void setHorzLines(bool on);

    bool rangeSelect() const { return m_rangeSelect; }
    void setRangeSelect(bool on) { m_rangeSelect = on; }
    bool defaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool on);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color);
    // Scroll bars shown when there is something to scroll (true) or never (false).
    void setScrollBarsShown(bool shown);

    int leftCol() const { return m_cols.first; }
    int topRow() const { return m_rows.first; }
    void setLeftCol(int col);
    void setTopRow(int row);

    int currentCol() const { return m_current.col; }
    int currentRow() const { return m_current.row; }
    void removeSelection();

    CellCoord mouseToCell(const QPoint& viewportPos) const;
    QRect cellRect(int col, int row) const;
    GridGeometry geometryNow() const;
    // Repaints every visible cell at the next paint.
    void refresh();
    // Repaints every visible cell and presents the view before returning.
    void repaintAll();
    // Repaints and presents only the rectangles around the visible ones among the cells before
    // returning; the cells come row by row from the top, left to right within a row. Repaints
    // all while the view does not show the grid as it stands. Presenting at once keeps a view
    // that is driven faster than it is painted from waiting behind the events that drive it.
    void repaintCells(const std::vector<CellCoord>& cells);
    // Like repaintCells for every visible cell of the columns cols and the rows rows, painted
    // as a whole view is, its rows shared out among the painting threads: cheaper than cell by
    // cell where most cells of a large block changed.
    void repaintBlock(IndexSpan cols, IndexSpan rows);

    void onDrawCell(DrawCellHandler handler) { m_drawCell = std::move(handler); }
    void onRasterDrawRow(RasterDrawRowHandler handler) { m_rasterDrawRow = std::move(handler); }
    void onRasterPaintStarting(RasterPaintStartingHandler handler) {
        m_rasterPaintStarting = std::move(handler);
    }
    void onSelectCell(SelectCellHandler handler) { m_selectCell = std::move(handler); }
    void onTopLeftChanged(Handler handler) { m_topLeftChanged = std::move(handler); }
    void onMouseDown(MouseHandler handler) { m_mouseDown = std::move(handler); }
    void onMouseMove(MouseHandler handler) { m_mouseMove = std::move(handler); }
    void onMouseUp(MouseHandler handler) { m_mouseUp = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(QMouseEvent* event, bool doubleClick);
    void selectByMouse(const CellCoord& cell);
    bool trySelect(const CellCoord& cell);
    void moveCurrentBy(int dCol, int dRow);
    void scrollIntoView(const CellCoord& cell);
    void setFirst(GridAxis& axis, int wanted);
    void layoutChanged();
    void syncScrollBars();
    void updateViewSize();
    void paintWithPainter(QPainter& painter, const GridGeometry& geometry);
    void paintWithRaster(QPainter& painter, const GridGeometry& geometry, const QRegion& region);
    void paintWholeRaster(const GridGeometry& geometry);
    bool repaintedAllInstead(const GridGeometry& geometry);
    bool paintRasterAfreshIfStale(const GridGeometry& geometry);
    void noteRasterShowsGrid(const GridGeometry& geometry);
    QImage& rasterImage();
    void paintCellsInto(QImage& image, QPoint origin, const GridGeometry& geometry,
                        const QRegion& region);
    // Where a painter's pixels end up, when that is a plain 32-bit image reached without
    // scaling (Qt's backing store on most platforms): the image and the painter's origin in it.
    struct DirectTarget {
        QImage* image = nullptr;
        QPoint origin;
    };
    static DirectTarget directTarget(QPainter& painter);
    void presentRaster(QPainter& painter, const DirectTarget& target, const QRegion& region);
    void paintRasterRect(const GridGeometry& geometry, const QRect& rect);
    // What the bands of one rectangle's paint share, taken on the GUI thread.
    struct RasterPaint {
        const GridGeometry& geometry;
        RasterRow cells;  // the columns reaching into the rectangle
        int cellsRight;
        int cellsBottom;
        int viewRight;
        QRgb background;
        QRgb lines;
    };
    void paintRasterLines(const RasterPaint& paint, CellRaster& raster,
                          std::span<const int> bandRows, int top, int bottom) const;
    bool viewShowsGrid(const GridGeometry& geometry) const;
    bool rasterShowsGrid(const GridGeometry& geometry) const;
    void rasterCellsOfRow(const GridGeometry& geometry, const CellCoord* first, size_t count,
                          bool paint, std::vector<QRect>& dirtyRows);
    void paintDefaultCell(QPainter& painter, int col, int row, const QRect& rect);
    void paintFocusFrame(QPainter& painter, const GridGeometry& geometry);
    void showCurrentCell();
    template <class CellPainter>
    void forEachVisibleCell(const GridGeometry& geometry, CellPainter&& paintCell);
    void reportPaintError(const char* message);
    QColor lineColor() const;

    GridAxis m_cols{.count = 5, .fixed = 1, .size = 64, .line = 1};
    GridAxis m_rows{.count = 5, .fixed = 1, .size = 24, .line = 1};
    int m_lineWidth = 1;
    bool m_vertLines = true;
    bool m_horzLines = true;
    bool m_rangeSelect = false;
    bool m_defaultDrawing = true;
    bool m_scrollBarsShown = true;
    bool m_syncingScrollBars = false;
    bool m_leftSelecting = false;
    bool m_paintErrorPending = false;
    QColor m_gridColor = Qt::white;
    CellCoord m_current{1, 1};

    // What the pixels of the view depend on besides the owner's cells.
    struct ViewLayout {
        GridAxis cols;
        GridAxis rows;
        QRgb gridColor = 0;
        friend bool operator==(const ViewLayout&, const ViewLayout&) = default;
    };
    ViewLayout viewLayoutNow(const GridGeometry& geometry) const;

    // Twelve threads painted no faster than eight on a 15-core machine.
    static constexpr int kMaxWorkers = 8;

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

    DrawCellHandler m_drawCell;
    RasterDrawRowHandler m_rasterDrawRow;
    RasterPaintStartingHandler m_rasterPaintStarting;
    SelectCellHandler m_selectCell;
    Handler m_topLeftChanged;
    MouseHandler m_mouseDown;
    MouseHandler m_mouseMove;
    MouseHandler m_mouseUp;
};

}  // namespace toolkit
