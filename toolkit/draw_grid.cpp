/*
 * Keeps a table's scroll position and current cell, turns mouse, key and scroll bar input into
 * changes of them, and paints the visible cells. Two GridAxis values hold the layout state, and
 * each paint or hit test works on a GridGeometry built from them. Changes of counts or sizes run
 * through layoutChanged(), scrolling through setFirst(); both bring the scroll bars into line,
 * then mark the view stale. Painting then goes either to the raster painter or cell by cell
 * through QPainter. An axis must know the current viewport size before it is asked what fits, so
 * updateViewSize() comes ahead of range calculations.
 */
#include "toolkit/draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <new>

#include "toolkit/errors.h"
#include "toolkit/guard.h"

namespace toolkit {

namespace {

// Upper bounds that keep every pixel position of the grid far inside int.
constexpr int kMaxCells = 1'000'000;
// With the largest line the longest axis is 1,000,000 * (1000 + 16) = 1,016,000,000 pixels, under
// half of what a 32-bit int holds, so sums of a position and a size still fit.
constexpr int kMaxCellPixels = 1000;
constexpr int kMaxLinePixels = 16;

}  // namespace

bool ShiftState::only(Qt::MouseButton button) const {
    // The keypad flag is not a key the user holds to modify a click, so it is masked out. Buttons
    // are compared as a whole set: left and right held together is not "only left".
    const Qt::KeyboardModifiers keys = modifiers & ~Qt::KeypadModifier;
    return buttons == Qt::MouseButtons(button) && keys == Qt::NoModifier && !doubleClick;
}

DrawGrid::DrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking Qt sends move events only while a button is down, and the mouse-move
    // callback would miss plain hovering.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint, so each paint path has to cover the whole
    // area it is asked for; paintWithPainter() starts with a fill for that reason.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    // The bars count in columns and rows, not pixels, so one step scrolls by one cell.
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
    // The fixed count must be stored before this line, which derives the first scrolling column
    // from it. The current cell moves to the first scrolling cell without the select-cell callback
    // being asked.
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
    // m_lineWidth keeps the chosen width even while lines are off, so switching them on again
    // restores it. With width 3 and vertical lines off, the columns get 0 and the rows 3.
    m_cols.line = m_vertLines ? m_lineWidth : 0;
    m_rows.line = m_horzLines ? m_lineWidth : 0;
    layoutChanged();
}

void DrawGrid::setVertLines(bool on) {
    m_vertLines = on;
    // Passing the unchanged width again recalculates both axes' line widths from the switches and
    // lays the grid out anew.
    setGridLineWidth(m_lineWidth);
}

void DrawGrid::setHorzLines(bool on) {
    m_horzLines = on;
    setGridLineWidth(m_lineWidth);
}

void DrawGrid::setDefaultDrawing(bool on) {
    m_defaultDrawing = on;
    markViewStale();
}

void DrawGrid::setGridColor(const QColor& color) {
    m_gridColor = color;
    markViewStale();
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

// Setters, scroll bars and cursor keys all scroll through here. An unchanged position returns
// early, so it costs no repaint and no callback. The callback runs last and therefore finds the
// new position and the scroll bars already in step.
void DrawGrid::setFirst(GridAxis& axis, int wanted) {
    const int first = axis.clampFirst(wanted);
    if (first == axis.first) return;
    axis.first = first;
    syncScrollBars();
    markViewStale();
    if (m_topLeftChanged) m_topLeftChanged();
}

void DrawGrid::removeSelection() {
    m_current = {};
    showCurrentCell();
}

// Only the default drawing shows the current cell and the focus; a raster view looks the same
// whichever cell is current.
void DrawGrid::showCurrentCell() {
    if (!m_raster.active()) viewport()->update();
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

GridLook DrawGrid::lookNow() {
    // The stored view sizes may be older than the viewport, so they are refreshed before the
    // geometry is copied from the axes; this is why the method is not const.
    updateViewSize();
    return {geometryNow(), m_gridColor.rgb(), lineColor().rgb()};
}

QImage DrawGrid::paintApart(const RasterDrawRowHandler& drawRow, Extent extent) const {
    // Working on copies lets the extent and scroll position differ from the view's without
    // touching it.
    GridAxis cols = m_cols, rows = m_rows;
    cols.view = viewport()->width();
    rows.view = viewport()->height();
    if (extent == Extent::AllCells)
        for (GridAxis* axis : {&cols, &rows}) {
            axis->first = axis->fixedCount();
            // The view is made as long as all cells together, so nothing counts as scrolled off:
            // the default 5 columns of 64 pixels, each with a 1-pixel line, give 325 pixels.
            axis->view = axis->count * axis->pitch();
        }
    const GridLook look{GridGeometry(cols, rows), m_gridColor.rgb(), lineColor().rgb()};
    QImage image(look.viewSize(), QImage::Format_RGB32);
    // QImage does not throw when its memory cannot be had but comes back null, so this has to be
    // tested before painting.
    if (image.isNull()) throw OutOfMemoryError();
    // A painter of its own leaves the raster kept in m_raster alone. The widget is declared first
    // so that it outlives the painter built on it.
    QWidget surface;
    GridRasterPainter painter(surface);
    painter.onDrawRow(drawRow);
    QPainter onImage(&image);
    painter.paint(onImage, look, look.viewRect());
    return image;
}

// A view presented in parts is presented by a call of its own once the event that made it
// stale is done (Qt's update would present it in one); any paint Qt asks for before that paints
// the whole view, and the call then finds nothing stale.
void DrawGrid::markViewStale() {
    m_raster.markStale();
    if (!m_raster.active() || m_raster.wholeViewParts() <= 1) {
        viewport()->update();
        return;
    }
    // Several changes within one event share a single queued call.
    if (m_wholeViewPending) return;
    m_wholeViewPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            guarded([this] {
                // Cleared before presenting, so that a change marked stale during the present can
                // queue another call, and an exception cannot leave the flag set and block later
                // ones.
                m_wholeViewPending = false;
                if (m_raster.viewStale()) m_raster.presentWholeView(lookNow());
            });
        },
        Qt::QueuedConnection);
}

void DrawGrid::repaintAll() {
    m_raster.repaintAll(lookNow());
}

void DrawGrid::repaintCells(const std::vector<CellCoord>& cells) {
    m_raster.repaintCells(lookNow(), cells);
}

void DrawGrid::repaintBlock(IndexSpan cols, IndexSpan rows) {
    m_raster.repaintBlock(lookNow(), cols, rows);
}

// Counts, sizes and the viewport decide how far the grid can scroll; a first visible cell that
// is now out of range moves back into it and reports the change.
void DrawGrid::layoutChanged() {
    updateViewSize();
    syncScrollBars();
    // Read only after the first sync: that may show or hide a bar and resize the viewport, which
    // runs layoutChanged() again. A move made and reported there is then not reported a second
    // time here.
    const int left = m_cols.first;
    const int top = m_rows.first;
    m_cols.first = m_cols.clampFirst(left);
    m_rows.first = m_rows.clampFirst(top);
    syncScrollBars();
    markViewStale();
    if ((left != m_cols.first || top != m_rows.first) && m_topLeftChanged) m_topLeftChanged();
}

void DrawGrid::updateViewSize() {
    m_cols.view = viewport()->width();
    m_rows.view = viewport()->height();
}

void DrawGrid::syncScrollBars() {
    // Setting a bar makes Qt call scrollContentsBy(). While the horizontal bar is being set the
    // vertical one may still hold its old value, which would be copied back into m_rows without
    // this flag.
    m_syncingScrollBars = true;
    auto sync = [](QScrollBar* bar, const GridAxis& axis) {
        bar->setRange(axis.fixedCount(), axis.maxFirst());
        // A view too small for one whole cell would give a page step of 0; one cell is the least.
        bar->setPageStep(std::max(1, axis.whollyVisible()));
        bar->setValue(axis.clampFirst(axis.first));
    };
    sync(horizontalScrollBar(), m_cols);
    sync(verticalScrollBar(), m_rows);
    m_syncingScrollBars = false;
    showScrollBarsNeeded();
}

// Qt shows or hides a scroll bar whose range has changed only once the event loop runs, so a
// view repainted before that (an Open that zooms out to fit its pattern) would be painted at
// the old size with the old bars and then again at the new one. The scroll area lays them out
// at once instead, as it would then, which resizes the viewport where a bar comes or goes.
void DrawGrid::showScrollBarsNeeded() {
    // Laying out the bars can resize the viewport, and resizeEvent() leads back here through
    // layoutChanged(); the flag ends that loop.
    if (!m_scrollBarsShown || m_layingOutScrollBars || !isVisible()) return;
    auto needsChange = [](const QScrollBar* bar) {
        // Qt keeps each bar in a container widget, whose hidden state is the one that counts. The
        // two sides are equal exactly when bar and need disagree: a range of 1 to 1 with the
        // container shown gives false == false, so a change is due.
        return (bar->minimum() < bar->maximum()) == bar->parentWidget()->isHidden();
    };
    if (!needsChange(horizontalScrollBar()) && !needsChange(verticalScrollBar())) return;
    m_layingOutScrollBars = true;
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());  // lays the bars out now
    m_layingOutScrollBars = false;
}

void DrawGrid::scrollContentsBy(int, int) {
    if (m_syncingScrollBars) return;
    guarded([&] {
        // The bar values are cell indices, so the pixel distances passed in are not needed; the
        // view is repainted rather than shifted.
        setFirst(m_cols, horizontalScrollBar()->value());
        setFirst(m_rows, verticalScrollBar()->value());
    });
}

void DrawGrid::resizeEvent(QResizeEvent*) {
    guarded([&] { layoutChanged(); });
}

template <class CellPainter>
void DrawGrid::forEachVisibleCell(const GridGeometry& geometry, CellPainter&& paintCell) {
    const std::vector<int> cols = geometry.columns().visibleIndices();
    const std::vector<int> rows = geometry.rows().visibleIndices();
    // Row by row: the image lines of one row of cells stay in the cache while it is drawn.
    for (int row : rows)
        for (int col : cols) paintCell(col, row, toQRect(geometry.cellRect(col, row)));
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    // An exception must not travel through Qt's event dispatch, so every kind is caught here and
    // its report put off until after the paint.
    try {
        const GridLook look = lookNow();
        QPainter painter(viewport());
        if (m_raster.active())
            m_raster.paint(painter, look, event->region());
        else
            paintWithPainter(painter, look.geometry);
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to stand before the general one
        // to give this message.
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
    // The message belongs to an exception that is gone when the timer fires, so its text is
    // copied.
    const QByteArray text(message);
    QTimer::singleShot(0, this, [this, text] {
        reportEscapedError(text.constData());
        // Cleared only after the report returns, so paints that fail while it is still being shown
        // add no further one.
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
        // The default fill comes first, or it would wipe out what the owner's callback draws.
        if (m_defaultDrawing) paintDefaultCell(painter, col, row, rect);
        if (m_drawCell) m_drawCell(painter, col, row, rect);
    });
    const GridAxis& cols = geometry.columns();
    const GridAxis& rows = geometry.rows();
    const QColor lines = lineColor();
    // Lines are drawn after the cells, so a callback that strays over its rectangle does not hide
    // them. Each lies just behind its cell: a column at x 65 that is 64 wide has its line at x
    // 129. A line width of 0 gives an empty rectangle and paints nothing.
    for (int col : cols.visibleIndices())
        painter.fillRect(cols.positionOf(col) + cols.size, 0, cols.line, rows.cellsExtent(), lines);
    for (int row : rows.visibleIndices())
        painter.fillRect(0, rows.positionOf(row) + rows.size, cols.cellsExtent(), rows.line, lines);
    if (m_defaultDrawing) paintFocusFrame(painter, geometry);
}

void DrawGrid::paintDefaultCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Tested first, so a fixed cell keeps the button colour whatever cell is current.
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
    // initFrom() also sets the rectangle, to that of the whole viewport, so the cell's rectangle
    // must be assigned after it.
    option.initFrom(viewport());
    option.rect = toQRect(geometry.cellRect(m_current.col, m_current.row));
    option.backgroundColor = m_gridColor;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    guarded([&] { press(event, false); });
}

void DrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guarded([&] { press(event, true); });
}

// Qt sends a double click in place of the second press, so both events come here and differ only
// in the flag. Selection happens before the callback, which therefore sees the cell just selected.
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
    // Positions outside the cells and on fixed cells leave the current cell as it was, also in the
    // middle of a drag.
    if (!cell.valid() || cell.col < m_cols.fixedCount() || cell.row < m_rows.fixedCount()) return;
    trySelect(cell);
}

bool DrawGrid::trySelect(const CellCoord& cell) {
    // Without a callback every cell is allowed. While the callback runs, currentCol() and
    // currentRow() still give the old cell, and a refusal leaves it in place.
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
        // The button must also be down now, so a drag whose release never reached the grid does
        // not go on selecting.
        if (m_leftSelecting && !m_rangeSelect && (event->buttons() & Qt::LeftButton)) {
            const CellCoord cell = mouseToCell(pos);
            if (cell != m_current) selectByMouse(cell);
        }
        // No button causes a move, hence NoButton; the buttons held are in shift.
        if (m_mouseMove) m_mouseMove(Qt::NoButton, shift, pos.x(), pos.y());
    });
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    guarded([&] {
        // Cleared ahead of the callback, so that an exception from it cannot leave the grid
        // selecting.
        if (event->button() == Qt::LeftButton) m_leftSelecting = false;
        const QPoint pos = event->position().toPoint();
        // At a release buttons() no longer contains the button let go, so after a plain left click
        // only(Qt::LeftButton) is false here; the first callback argument names the button.
        const ShiftState shift{event->buttons(), event->modifiers(), false};
        if (m_mouseUp) m_mouseUp(event->button(), shift, pos.x(), pos.y());
    });
}

void DrawGrid::keyPressEvent(QKeyEvent* event) {
    // Stays true when a cursor key's handling throws, so that key is not passed on as well. The
    // base class gets only the other keys, since it would scroll on the cursor keys itself.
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
    // With no scrolling cell there is nowhere to go, and std::clamp below needs a lower bound no
    // greater than the upper one.
    if (m_cols.count <= fixedCols || m_rows.count <= fixedRows) return;
    // When no cell is current, whichever cursor key is pressed goes to the first scrolling cell.
    CellCoord target{fixedCols, fixedRows};
    if (m_current.valid()) {
        // With 5 columns, 1 of them fixed, a step right from column 4 gives clamp(5, 1, 4) = 4;
        // the target equals the current cell and the callback is not asked. The clamp also brings
        // back a current cell that a reduced count has left outside.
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
        // Scrolls just far enough to make the cell the last one wholly shown: with first 1 and 3
        // cells shown, index 4 gives 4 - 3 + 1 = 2, so 2 to 4 are visible. If no cell fits wholly,
        // shown is 1 and the cell itself becomes the first.
        return index >= axis.first + shown ? index - shown + 1 : axis.first;
    };
    setFirst(m_cols, firstShowing(m_cols, cell.col));
    setFirst(m_rows, firstShowing(m_rows, cell.row));
}

void DrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The current cell is highlighted without focus and framed with it, so a change of focus alone
    // needs a repaint.
    showCurrentCell();
}

void DrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    showCurrentCell();
}

}  // namespace toolkit
