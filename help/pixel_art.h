// The drawing helpers behind the program's pictures: small pixel maps written as rows of
// letters, and fields of cells painted the way the main window paints its grid (blue dead
// cells, yellow live cells, silver and grey marked cells; round from a cell size of 4 up).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>

namespace life::art {

// The letters of pixel maps and cell rows:
//   '.' transparent (dead cell in cell rows)   'B' blue field    'n' navy outline
//   'Y' yellow cell   'S' silver   'D' grey   'W' white   'k' black
//   'g' green   'L' lime   'R' red   'r' maroon   'A' aqua
//   'O' ochre   'H' light ochre   'o' brown
QColor colorOf(QChar letter);

// An image of rows.size() lines, one pixel per letter; every row must be as long as the first.
QImage imageFromMap(const QStringList& rows);

// The same image mirrored left to right.
QImage mirrored(const QImage& image);

struct FieldGeometry {
    int cell = 4;  // side of one cell in pixels
    int line = 1;  // width of the grid lines between and around the cells; 0 for none
};

// The size in pixels that rows painted with geometry take.
QSize fieldSize(const QStringList& rows, FieldGeometry geometry);

// Paints rows as a field of cells at topLeft: the grid lines in lineColor, then each cell on
// blue; 'Y' alive, 'S' and 'D' marked, anything else dead.
void paintField(QPainter& painter, QPoint topLeft, const QStringList& rows, FieldGeometry geometry,
                const QColor& lineColor);

// Paints a beveled green frame of the given width along the inside of area, as the program's
// window colour around a field; returns the area left inside it.
QRect paintGreenFrame(QPainter& painter, const QRect& area, int width);

}  // namespace life::art
