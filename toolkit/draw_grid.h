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
//   rates sets a raster callback instead, called per row of visible cells: then its
//   GridRasterPainter paints the view (see there), on the painting threads where it is large.
//   repaintCells() and repaintBlock() paint just the cells named or a block of them into the
//   painter's raster, which is painted whole first where it no longer shows the grid (after a
//   change of scroll position, sizes, lines, grid colour or view size, or markViewStale()), and
//   present only the rectangles around them: a few changed cells cost a few cells' painting
//   and copying. markViewStale() has the whole view painted afresh at the next paint.
// - Mouse callbacks report the button, the exact button and modifier state and the viewport
//   position; mouseToCell maps a position to (-1, -1) outside the cell area.
// Every entry from Qt runs behind toolkit::guarded.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/cell_raster.h"
#include "toolkit/grid_geometry.h"
#include "toolkit/grid_raster_painter.h"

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
    using RasterDrawRowHandler = GridRasterPainter::DrawRowHandler;
    using SelectCellHandler = std::function<bool(int col, int row)>;
    using MouseHandler =
        std::function<void(Qt::MouseButton button, const ShiftState& shift, int x, int y)>;
    using Handler = std::function<void()>;
    using RasterPaintStartingHandler = GridRasterPainter::PaintStartingHandler;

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
    // The lines' colour: silver, or grey on a silver grid.
    QColor lineColor() const;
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
    // Marks every visible cell stale: all are painted afresh at the next paint, which comes
    // once the event under way is done.
    void markViewStale();
    // The painter, for how it presents a whole view.
    GridRasterPainter& rasterPainter() { return m_raster; }
    // Repaints every visible cell and presents the view before returning.
    void repaintAll();
    // Says that most of the view is repainted soon (a field replaced whole): the painting
    // threads wake now, while the rest of the change is done.
    void expectLargePaint() { m_raster.expectLargePaint(); }
    // False where the next paint paints the whole view afresh (after a scroll, a zoom, a new
    // size, or once marked stale), whatever a frame asks for.
    bool viewShowsGrid() { return m_raster.viewShowsGrid(lookNow()); }
    // Repaints and presents only the rectangles around the visible ones among the cells before
    // returning; the cells come row by row from the top, left to right within a row. Repaints
    // all while the view does not show the grid as it stands. Presenting at once keeps a view
    // that is driven faster than it is painted from waiting behind the events that drive it.
    void repaintCells(const std::vector<CellCoord>& cells);
    // Like repaintCells for every visible cell of the columns cols and the rows rows, painted
    // as a whole view is, its rows shared out among the painting threads: cheaper than cell by
    // cell where most cells of a large block changed.
    void repaintBlock(IndexSpan cols, IndexSpan rows);
    // The view as it is, or every cell of the grid (the hidden ones too, from the first at the
    // top left), painted into an image of its own as the view paints them, with the lines and
    // colours as they stand; the view itself is left as it is. drawRow paints the rows (on the
    // painting threads, as the raster callback does). Raises toolkit::OutOfMemoryError when
    // the image cannot be had.
    enum class Extent { View, AllCells };
    QImage paintApart(const RasterDrawRowHandler& drawRow, Extent extent) const;

    void onDrawCell(DrawCellHandler handler) { m_drawCell = std::move(handler); }
    void onRasterDrawRow(RasterDrawRowHandler handler) { m_raster.onDrawRow(std::move(handler)); }
    void onRasterPaintStarting(RasterPaintStartingHandler handler) {
        m_raster.onPaintStarting(std::move(handler));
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
    void showScrollBarsNeeded();
    void updateViewSize();
    GridLook lookNow();
    void paintWithPainter(QPainter& painter, const GridGeometry& geometry);
    void paintDefaultCell(QPainter& painter, int col, int row, const QRect& rect);
    void paintFocusFrame(QPainter& painter, const GridGeometry& geometry);
    void showCurrentCell();
    template <class CellPainter>
    void forEachVisibleCell(const GridGeometry& geometry, CellPainter&& paintCell);
    void reportPaintError(const char* message);

    GridAxis m_cols{.count = 5, .fixed = 1, .size = 64, .line = 1};
    GridAxis m_rows{.count = 5, .fixed = 1, .size = 24, .line = 1};
    int m_lineWidth = 1;
    bool m_vertLines = true;
    bool m_horzLines = true;
    bool m_rangeSelect = false;
    bool m_defaultDrawing = true;
    bool m_scrollBarsShown = true;
    bool m_syncingScrollBars = false;
    bool m_layingOutScrollBars = false;
    bool m_leftSelecting = false;
    bool m_paintErrorPending = false;
    bool m_wholeViewPending = false;  // a stale view waits for its present in parts
    QColor m_gridColor = Qt::white;
    CellCoord m_current{1, 1};
    GridRasterPainter m_raster{*viewport()};

    DrawCellHandler m_drawCell;
    SelectCellHandler m_selectCell;
    Handler m_topLeftChanged;
    MouseHandler m_mouseDown;
    MouseHandler m_mouseMove;
    MouseHandler m_mouseUp;
};

}  // namespace toolkit
