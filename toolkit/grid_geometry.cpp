#include "toolkit/grid_geometry.h"

#include <algorithm>

namespace toolkit {

int GridAxis::fixedCount() const {
    return std::clamp(fixed, 0, std::max(count, 0));
}

int GridAxis::fixedExtent() const {
    return fixedCount() * pitch();
}

int GridAxis::whollyVisible() const {
    const int available = view - fixedExtent();
    if (available < size) return 0;
    return (available - size) / pitch() + 1;
}

int GridAxis::maxFirst() const {
    return std::max(fixedCount(), count - std::max(1, whollyVisible()));
}

int GridAxis::clampFirst(int wanted) const {
    return std::clamp(wanted, fixedCount(), maxFirst());
}

int GridAxis::positionOf(int index) const {
    if (index < fixedCount()) return index * pitch();
    return fixedExtent() + (index - clampFirst(first)) * pitch();
}

int GridAxis::indexAt(int pixel) const {
    if (pixel < 0 || pixel >= view) return -1;
    if (pixel < fixedExtent()) return pixel / pitch();
    const int index = clampFirst(first) + (pixel - fixedExtent()) / pitch();
    return index < count ? index : -1;
}

IndexSpan GridAxis::visibleScrolling() const {
    const int available = view - fixedExtent();
    const int start = clampFirst(first);
    if (available <= 0 || start >= count) return {};
    const int shown = (available + pitch() - 1) / pitch();
    return {start, std::min(count - 1, start + shown - 1)};
}

std::vector<int> GridAxis::visibleIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < fixedCount() && positionOf(i) < view; ++i) indices.push_back(i);
    const IndexSpan span = visibleScrolling();
    for (int i = span.first; i <= span.last; ++i) indices.push_back(i);
    return indices;
}

int GridAxis::cellsExtent() const {
    const IndexSpan span = visibleScrolling();
    if (span.empty()) return fixedExtent();
    return positionOf(span.last) + pitch();
}

PixelRect GridGeometry::cellRect(int col, int row) const {
    return {m_cols.positionOf(col), m_rows.positionOf(row), m_cols.size, m_rows.size};
}

CellCoord GridGeometry::cellAt(int x, int y) const {
    const int col = m_cols.indexAt(x);
    const int row = m_rows.indexAt(y);
    if (col < 0 || row < 0) return {};
    return {col, row};
}

namespace {

int nearestScrolling(const GridAxis& axis, int pixel) {
    const IndexSpan span = axis.visibleScrolling();
    if (span.empty()) return -1;
    const int lowest = axis.fixedExtent();
    const int highest = std::min(axis.view, axis.cellsExtent()) - 1;
    return axis.indexAt(std::clamp(pixel, lowest, std::max(lowest, highest)));
}

}  // namespace

CellCoord GridGeometry::nearestScrollingCell(int x, int y) const {
    const int col = nearestScrolling(m_cols, x);
    const int row = nearestScrolling(m_rows, y);
    if (col < 0 || row < 0) return {};
    return {col, row};
}

bool GridGeometry::isVisible(int col, int row) const {
    auto visibleOn = [](const GridAxis& axis, int index) {
        if (index < 0 || index >= axis.count) return false;
        if (index < axis.fixedCount()) return axis.positionOf(index) < axis.view;
        const IndexSpan span = axis.visibleScrolling();
        return index >= span.first && index <= span.last;
    };
    return visibleOn(m_cols, col) && visibleOn(m_rows, row);
}

}  // namespace toolkit
