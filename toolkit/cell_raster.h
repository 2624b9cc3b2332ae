// Cells written straight into a 32-bit image: the rectangles, ellipses and picture copies the
// owner-drawn grid's raster callbacks paint a row of cells with. A paint writes megabytes of
// pixels in spans of a few, so the spans are cut by hand rather than by QPainter.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace toolkit {

// The visible cells of one row, as the grid hands them to a row painter: their columns and the
// pixel left of each, all with the same top, width and height.
struct RasterRow {
    int row = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const int* cols = nullptr;
    const int* lefts = nullptr;
    size_t count = 0;
    QRect rect(size_t i) const { return {lefts[i], top, width, height}; }
};

// Cells drawn straight into a 32-bit image of opaque pixels, in the grid's viewport coordinates,
// clipped to a rectangle of them. Ellipse outlines are cached per size.
class CellRaster {
public:
    // Draws into image from now on, the viewport's origin at origin in the image; the image must
    // stay alive and unshared while in use. Clips to the whole image until clipTo.
    void attach(QImage& image, QPoint origin, QRgb background);
    // Draws only inside rect (viewport coordinates) and the image.
    void clipTo(const QRect& rect) { m_clip = rect & m_imageArea; }

    void fillRect(const QRect& rect, QRgb color) {
        // Bounds as first and past-the-last pixel: QRect's own intersection is out of line, and
        // this runs for every cell.
        const int left = std::max(rect.left(), m_clip.left());
        const int right = std::min(rect.left() + rect.width(), m_clip.right() + 1);
        const int top = std::max(rect.top(), m_clip.top());
        const int bottom = std::min(rect.top() + rect.height(), m_clip.bottom() + 1);
        if (left >= right) return;
        for (int y = top; y < bottom; ++y) std::fill(line(y) + left, line(y) + right, color);
    }
    // The grid's own colour, for the parts of a cell the owner leaves unpainted.
    QRgb background() const { return m_background; }
    void clearCell(const QRect& rect) { fillRect(rect, m_background); }
    // For each of count lefts, pixels left + offset ... left + offset + width - 1 of lines top
    // ... top + height - 1: the lines after a row of cells, in one pass over the image lines.
    void fillAtEach(const int* lefts, size_t count, int offset, int width, int top, int height,
                    QRgb color);
    // The ellipse inscribed in rect (no antialiasing), filled with color.
    void fillEllipse(const QRect& rect, QRgb color);
    // For each cell of a row, picture kinds[i] copied into its rectangle. The pictures stand
    // one after the other, each its cells.height lines of cells.width pixels.
    void copyPictures(const RasterRow& cells, const uint8_t* kinds, const QRgb* pictures);

private:
    // For each line of top ... top + height - 1 and each of count lefts, the pixels of left +
    // offset ... left + offset + width - 1 that lie inside the clip:
    // span.template operator()<N>(pixels, skip, n, line, i) for the n pixels from pixels on,
    // the first skip pixels of the span being clipped away; line counts from top. N is
    // kWidth for an unclipped span and 0 (n known only at run time) for a clipped one.
    template <int kWidth, class Span>
    void forEachSpan(const int* lefts, size_t count, int offset, int width, int top, int height,
                     Span&& span) {
        const int firstLine = std::max(top, m_clip.top());
        const int endLine = std::min(top + height, m_clip.bottom() + 1);
        const int clipLeft = m_clip.left();
        const int clipEnd = m_clip.right() + 1;
        for (int y = firstLine; y < endLine; ++y) {
            QRgb* const pixels = line(y);
            for (size_t i = 0; i < count; ++i) {
                const int start = lefts[i] + offset;
                if (start >= clipLeft && start + width <= clipEnd) {
                    span.template operator()<kWidth>(pixels + start, 0, width, y - top, i);
                    continue;
                }
                const int from = std::max(start, clipLeft);
                const int to = std::min(start + width, clipEnd);
                if (from < to)
                    span.template operator()<0>(pixels + from, from - start, to - from, y - top, i);
            }
        }
    }

    // body.template operator()<N>() with N == width for the widths of cells and lines that
    // occur, else with N == 0. Spans of a width known when compiling are copied and filled
    // with a few straight stores; a loop whose length is known only at run time made these
    // short spans most of the cost of a paint.
    template <class Body>
    static void withConstantWidth(int width, Body&& body) {
        withConstantWidth(width, body, std::make_integer_sequence<int, kConstantWidths>{});
    }
    template <class Body, int... kWidths>
    static void withConstantWidth(int width, Body& body, std::integer_sequence<int, kWidths...>) {
        const bool constant =
            ((width == kWidths + 1 && (body.template operator()<kWidths + 1>(), true)) || ...);
        if (!constant) body.template operator()<0>();
    }
    static constexpr int kConstantWidths = 32;

    // Per row of the ellipse's box: the first pixel and the pixel after the last.
    using Spans = std::vector<std::pair<int, int>>;
    const Spans& ellipseSpans(int width, int height);

    // Line y of the viewport; index x of it is viewport pixel x.
    QRgb* line(int y) {
        return reinterpret_cast<QRgb*>(m_bits + (y + m_origin.y()) * m_stride) + m_origin.x();
    }

    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QPoint m_origin;
    QRect m_imageArea;  // the image, in viewport coordinates
    QRect m_clip;
    QRgb m_background = 0;
    std::map<std::pair<int, int>, Spans> m_ellipses;
};

}  // namespace toolkit
