#include "mainwindow/field_presenter.h"

#include <QLabel>
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "mainwindow/field_diff.h"
#include "toolkit/qt_colors.h"

namespace life {

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGrey = 0xFF808080;
// From this cell width on, live and marked cells are ellipses instead of squares.
constexpr int kEllipseWidth = 4;

}  // namespace

FieldPresenter::FieldPresenter(toolkit::DrawGrid& grid, QLabel& status, const WorldGrid& world,
                               RunControl& run, SettingsSource settings)
    : m_grid(grid), m_status(status), m_world(world), m_run(run), m_settings(std::move(settings)) {
    m_grid.onRasterDrawRow([this](toolkit::CellRaster& raster, const toolkit::RasterRow& cells) {
        AusgabeDrawRow(raster, cells);
    });
    m_grid.onRasterPaintStarting([this](bool wholeView) { AusgabeRasterPaintStarting(wholeView); });
}

QString FieldPresenter::StatusCaption(const std::string& text) {
    QString caption = QString::fromStdString(text);
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return caption;
}

// A frame repaints the cells that changed since the last one when nothing else has; the grid
// itself repaints every cell when its own layout changed. The status line comes with the frame.
// Where at least a quarter of a large block changed (a soup), the block is painted whole, its
// rows shared out among the painting threads: listing and painting the cells one by one took a
// soup's frames at cell width 1 two milliseconds on the GUI thread. A view that is to be
// painted whole anyway (scrolled, zoomed) is not compared first, and neither is a field
// replaced whole (an Open): its whole view painted straight into Qt's image measured cheaper
// than its block painted into the raster and copied from there (the raster is painted whole at
// the next frame that needs it).
void FieldPresenter::PresentView() {
    const QString status = StatusCaption(m_run.StatusText());
    if (m_status.text() != status) m_status.setText(status);
    const bool replaced = std::exchange(m_fieldReplaced, false);
    if (replaced || m_paintedWith != prepareCellPaint() || !m_grid.viewShowsGrid()) {
        m_grid.repaintAll();
        return;
    }
    const toolkit::GridGeometry geometry = m_grid.geometryNow();
    const FieldChanges changes =
        changedColumns(m_world, m_shown, geometry.columns().visibleScrolling(),
                       geometry.rows().visibleScrolling());
    constexpr long long kBlockChanges = 1024;
    if (changes.cells >= kBlockChanges && changes.cells * 4 >= changes.blockCells()) {
        ShowBlock(changes.colSpan(), changes.rows);
        m_grid.repaintBlock(changes.colSpan(), changes.rows);
        return;
    }
    changedCells(m_world, m_shown, changes, m_changedCells);
    for (const toolkit::CellCoord& cell : m_changedCells)
        m_shown.at(cell.col, cell.row) = m_world.at(cell.col, cell.row);
    m_grid.repaintCells(m_changedCells);
}

// The field as shown takes the field's cells of the block, column by column.
void FieldPresenter::ShowBlock(toolkit::IndexSpan cols, toolkit::IndexSpan rows) {
    const size_t length = static_cast<size_t>(rows.last - rows.first + 1);
    for (int col = cols.first; col <= cols.last; ++col)
        std::memcpy(m_shown.fieldColumn(col) + rows.first, m_world.fieldColumn(col) + rows.first,
                    length);
}

const FieldPresenter::CellColors& FieldPresenter::currentColors() {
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
FieldPresenter::CellPaint FieldPresenter::prepareCellPaint() {
    const SharedSettings& settings = m_settings();
    const CellColors& colors = currentColors();
    return {{colors.normal[0], colors.normal[1]},
            {colors.anti[0], colors.anti[1]},
            settings.antiSide().firstColumn(),
            settings.cellWidth() < kEllipseWidth};
}

// A live or marked cell shows its shape in its colour: the whole rectangle when solid, else the
// inscribed ellipse on the side's dead colour (live) or on the grid's colour (marked). A cell of
// any other value shows the grid's colour.
void FieldPresenter::AusgabeDrawCell(toolkit::CellRaster& raster, const CellPaint& paint,
                                     const QRgb* side, uint8_t value, const QRect& rect) {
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
void FieldPresenter::AusgabeDrawRow(toolkit::CellRaster& raster, const toolkit::RasterRow& cells) {
    drawRowOf(m_shown, raster, cells);
}

void FieldPresenter::drawRowOf(const WorldGrid& field, toolkit::CellRaster& raster,
                               const toolkit::RasterRow& cells) const {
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
            const uint8_t value = std::min<uint8_t>(field.at(col, cells.row), kCellKinds - 1);
            kinds[i] = static_cast<uint8_t>(value + (col >= m_cellPaint.antiFrom ? kCellKinds : 0));
        }
        raster.copyPictures(part, kinds.data(), m_stamps.pictures.data());
    }
}

// The pictures are those of a paint of the view; the next paint of the view prepares its own.
QImage FieldPresenter::Picture(toolkit::DrawGrid::Extent extent) {
    m_cellPaint = prepareCellPaint();
    prepareStamps();
    return m_grid.paintApart(
        [this](toolkit::CellRaster& raster, const toolkit::RasterRow& cells) {
            drawRowOf(m_world, raster, cells);
        },
        extent);
}

// A paint of the whole view shows the field as it stands, so the next frame repaints only what
// changes after this; the field is copied whole once, since cell by cell along the rows it
// would be read across its columns. It is copied only when it differs: the painting threads
// read the copy, and fresh from this thread's cache it takes them a third of a paint at cell
// width 1, where a scroll or a new cell width repaints a field that has not changed. A paint
// of a part (Qt may ask for one at any time) shows that part as the rest of the view shows it.
void FieldPresenter::AusgabeRasterPaintStarting(bool wholeView) {
    if (wholeView || !m_paintedWith) {
        if (m_shown != m_world) m_shown = m_world;
        m_paintedWith = prepareCellPaint();
    }
    m_cellPaint = *m_paintedWith;
    prepareStamps();
}

// The pictures follow the cell size, the paint and the grid's colour (the marks' background).
void FieldPresenter::prepareStamps() {
    const QSize size(m_grid.defaultColWidth(), m_grid.defaultRowHeight());
    const QRgb gridColor = m_grid.gridColor().rgb();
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

}  // namespace life
