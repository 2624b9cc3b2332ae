// The look of the main menu's bar: each entry shows its picture and then its caption, as the
// items in the drop-down menus do (Qt's own styles show only the picture when there is one).
#pragma once

#include <QProxyStyle>

namespace life {

class MenuBarStyle : public QProxyStyle {
public:
    MenuBarStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace life
