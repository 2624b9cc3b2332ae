/*
 * Writes spans of pixels straight into an attached image's memory, each cut to the clip
 * beforehand. attach has to come before any drawing, since it sets the address, stride and origin
 * from which line() finds a pixel. Row operations pick a compile-time width and then go image line
 * by image line across all cells; ellipses take their per-row spans from a cache that outlives a
 * change of image.
 */
#include "toolkit/cell_raster.h"

#include <cmath>
#include <cstring>

namespace toolkit {

void CellRaster::attach(QImage& image, QPoint origin, QRgb background) {
    m_background = background;
    m_bits = image.bits();  // detaches once, not at every line
    m_stride = image.bytesPerLine();
    m_origin = origin;
    // Shifting by -origin gives viewport coordinates: a 100 x 50 image with origin (10, 5) covers
    // x -10 to 89 and y -5 to 44.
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
        // Each row is measured at its middle. In a 4 x 4 box row 0 has dy -0.75 and reach 1.32, so
        // the span is 1 to 3, pixels 1 and 2.
        const double dy = (j + 0.5 - halfHeight) / halfHeight;
        const double reach = halfWidth * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int from = static_cast<int>(std::lround(halfWidth - reach));
        const int to = static_cast<int>(std::lround(halfWidth + reach));
        spans.emplace_back(from, std::max(from, to));
    }
    return spans;
}

}  // namespace toolkit
