#include "help/pictures.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "help/menu_art.h"
#include "help/pixel_art.h"
#include "toolkit/icon_on_first_use.h"

namespace life {

namespace {

using art::FieldGeometry;

constexpr int kMenuSize = 16;

const QStringList kGlider = {".Y.", "..Y", "YYY"};
const QStringList kGliderOnField = {".....", "..Y..", "...Y.", ".YYY.", "....."};

QColor navy() {
    return art::colorOf('n');
}
QColor silver() {
    return art::colorOf('S');
}

// A menu tile: the field in a navy border, with rows of cells centred in it.
QImage fieldTile(const QStringList& rows, FieldGeometry geometry, const QColor& lineColor) {
    QImage image(kMenuSize, kMenuSize, QImage::Format_ARGB32);
    image.fill(navy());
    QPainter painter(&image);
    painter.fillRect(1, 1, kMenuSize - 2, kMenuSize - 2, art::colorOf('B'));
    const QSize size = art::fieldSize(rows, geometry);
    art::paintField(painter, {(kMenuSize - size.width()) / 2, (kMenuSize - size.height()) / 2},
                    rows, geometry, lineColor);
    return image;
}

// A gear of eight teeth: every pixel whose centre lies inside the outline is set, its edge
// pixels dark, the hub open.
QImage gearImage() {
    constexpr double kCentre = kMenuSize / 2.0;
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kMenuSize || y >= kMenuSize) return false;
        const double dx = x + 0.5 - kCentre;
        const double dy = y + 0.5 - kCentre;
        const double radius = std::hypot(dx, dy);
        const double angle = std::atan2(dy, dx) + std::numbers::pi;
        const bool onTooth =
            std::fmod(angle + std::numbers::pi / 16, std::numbers::pi / 4) < std::numbers::pi / 8;
        return radius > 2.4 && radius < (onTooth ? 7.9 : 5.8);
    };
    QStringList rows;
    for (int y = 0; y < kMenuSize; ++y) {
        QString row;
        for (int x = 0; x < kMenuSize; ++x) {
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            row += !inside(x, y) ? '.' : edge ? 'k' : 'S';
        }
        rows << row;
    }
    return art::imageFromMap(rows);
}

QImage menuImage(int index) {
    switch (index) {
        case 0:
            return art::imageFromMap(art::newMap());
        case 1:
            return art::imageFromMap(art::openMap());
        case 2:
            return art::imageFromMap(art::saveMap());
        case 3:
            return art::imageFromMap(art::stopMap());
        case 4:
            return art::imageFromMap(art::infoMap());
        case 5:
            return art::imageFromMap(art::startMap());
        case 6:
            return art::imageFromMap(art::exitMap());
        case 7:
            return art::imageFromMap(art::forwardMap());
        case 8:
            return art::mirrored(art::imageFromMap(art::forwardMap()));
        case 9:
            return gearImage();
        case 10:
            return art::imageFromMap(art::helpMap());
        case 11:
            return fieldTile({"YYY"}, {4, 0}, navy());
        case 12:
            return fieldTile(kGlider, {4, 1}, silver());
        case 13:
            return fieldTile({"YY", "YY"}, {5, 0}, navy());
        case 14:
            return art::imageFromMap(art::randomPageMap());
        case 15:
            return fieldTile(QStringList(5, "....."), {2, 1}, silver());
        case 16:
            return art::imageFromMap(art::slidersMap());
        case 17:
            return art::imageFromMap(art::stepMap());
        default:
            return {};
    }
}

// The program icon at one size: a glider on the field inside a green frame. Small sizes show
// only the glider's own cells, and the smallest leaves out the grid lines, which would swallow
// the cells.
QPixmap programIconAt(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int frame = size <= 16 ? 2 : std::max(2, size / 12);
    const QRect inner = art::paintGreenFrame(painter, QRect(0, 0, size, size), frame);
    const QStringList& rows = size < 48 ? kGlider : kGliderOnField;
    const int line = size <= 16 ? 0 : std::max(1, size / 48);
    const int cells = int(rows.size());
    const FieldGeometry geometry{(inner.width() - (cells + 1) * line) / cells, line};
    painter.fillRect(inner, art::colorOf('B'));
    const QSize field = art::fieldSize(rows, geometry);
    art::paintField(painter,
                    inner.topLeft() + QPoint((inner.width() - field.width()) / 2,
                                             (inner.height() - field.height()) / 2),
                    rows, geometry, silver());
    return pixmap;
}

}  // namespace

// Both icons are painted when first asked for (toolkit/icon_on_first_use.h): a start shows a
// few of the menu's images at most, and on some platforms not even the window icon.
QIcon menuIcon(int index) {
    if (index < 0 || index >= kMenuImageCount) return {};
    return toolkit::iconOnFirstUse([index] {
        const QImage image = menuImage(index);
        QIcon icon(QPixmap::fromImage(image));
        // Pixel art stays crisp when doubled for dense screens.
        icon.addPixmap(QPixmap::fromImage(image.scaled(2 * kMenuSize, 2 * kMenuSize)));
        return icon;
    });
}

QIcon programIcon() {
    return toolkit::iconOnFirstUse([] {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(programIconAt(size));
        return icon;
    });
}

QPixmap regelIcon2Picture() {
    return programIconAt(32);
}

QPixmap regelnIconPicture() {
    // A glider, a block, a blinker and a beehive.
    // clang-format off
    const QStringList rows = {
        ".........",
        "..Y......",
        "...Y..YY.",
        ".YYY..YY.",
        ".........",
        ".........",
        "......YY.",
        ".YYY.Y..Y",
        "......YY.",
    };
    // clang-format on
    QPixmap pixmap(80, 80);
    QPainter painter(&pixmap);
    const QRect inner = art::paintGreenFrame(painter, pixmap.rect(), 3);
    painter.fillRect(inner, art::colorOf('B'));
    const FieldGeometry geometry{7, 1};
    const QSize field = art::fieldSize(rows, geometry);
    art::paintField(painter,
                    inner.topLeft() + QPoint((inner.width() - field.width()) / 2,
                                             (inner.height() - field.height()) / 2),
                    rows, geometry, silver());
    return pixmap;
}

}  // namespace life
