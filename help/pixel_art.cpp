#include "help/pixel_art.h"

#include <QPainterPath>

namespace life::art {

namespace {

const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);

// A live cell's colour; dead cells show the field.
QColor cellColor(QChar letter) {
    switch (letter.unicode()) {
        case 'Y':
            return kYellow;
        case 'S':
            return kSilver;
        case 'D':
            return kGrey;
        default:
            return {};
    }
}

// A cell as the grid draws it: a square while small, a disc inset by one pixel from 4 up. At
// 4 and 5 pixels an antialiased disc would blur into a smudge: between grid lines the cell then
// fills its square, without lines it loses its border so that neighbours stay apart.
void paintCell(QPainter& painter, const QRect& cell, const QColor& color, bool betweenLines) {
    painter.fillRect(cell, kBlue);
    if (cell.width() < 4 || (betweenLines && cell.width() <= 5)) {
        painter.fillRect(cell, color);
        return;
    }
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    if (cell.width() <= 5) {
        painter.fillRect(inner, color);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(inner));
    painter.restore();
}

}  // namespace

QColor colorOf(QChar letter) {
    switch (letter.unicode()) {
        case 'B':
            return kBlue;
        case 'n':
            return QColor(0x00, 0x00, 0x80);
        case 'Y':
            return kYellow;
        case 'S':
            return kSilver;
        case 'D':
            return kGrey;
        case 'W':
            return Qt::white;
        case 'k':
            return QColor(0x20, 0x20, 0x20);
        case 'g':
            return kGreen;
        case 'L':
            return QColor(0x00, 0xFF, 0x00);
        case 'R':
            return QColor(0xFF, 0x00, 0x00);
        case 'r':
            return QColor(0x80, 0x00, 0x00);
        case 'A':
            return QColor(0x00, 0xFF, 0xFF);
        case 'O':
            return QColor(0xD8, 0x98, 0x20);
        case 'H':
            return QColor(0xF8, 0xD8, 0x70);
        case 'o':
            return QColor(0x70, 0x48, 0x00);
        default:
            return Qt::transparent;
    }
}

QImage imageFromMap(const QStringList& rows) {
    const int width = rows.isEmpty() ? 0 : int(rows.first().size());
    QImage image(width, int(rows.size()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width && x < rows[y].size(); ++x)
            image.setPixelColor(x, y, colorOf(rows[y][x]));
    return image;
}

QImage mirrored(const QImage& image) {
    return image.mirrored(true, false);
}

QSize fieldSize(const QStringList& rows, FieldGeometry geometry) {
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    const int pitch = geometry.cell + geometry.line;
    return {columns * pitch + geometry.line, int(rows.size()) * pitch + geometry.line};
}

void paintField(QPainter& painter, QPoint topLeft, const QStringList& rows, FieldGeometry geometry,
                const QColor& lineColor) {
    painter.fillRect(QRect(topLeft, fieldSize(rows, geometry)), lineColor);
    const int pitch = geometry.cell + geometry.line;
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const QRect cell(topLeft.x() + geometry.line + x * pitch,
                             topLeft.y() + geometry.line + y * pitch, geometry.cell, geometry.cell);
            const QColor color = cellColor(rows[y][x]);
            if (color.isValid())
                paintCell(painter, cell, color, geometry.line > 0);
            else
                painter.fillRect(cell, kBlue);
        }
}

QRect paintGreenFrame(QPainter& painter, const QRect& area, int width) {
    painter.fillRect(area, kGreen);
    if (width >= 3) {
        // A one-pixel bevel, light above and left, dark below and right, like the boxes' panels.
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), colorOf('L'));
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), colorOf('L'));
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), QColor(0, 0x40, 0));
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), QColor(0, 0x40, 0));
    }
    return area.adjusted(width, width, -width, -width);
}

}  // namespace life::art
