// Colour values (toolkit/system_colors.h) on screen: the one conversion to and from Qt's
// colours. A window-system colour shows as its red, green and blue from the system colour table.
#pragma once

#include <QColor>

#include "toolkit/system_colors.h"

namespace toolkit {

QRgb toQRgb(Color color);
QColor toQColor(Color color);
// Red, green and blue of a picked colour; never a window-system colour.
Color fromQColor(const QColor& color);

}  // namespace toolkit
