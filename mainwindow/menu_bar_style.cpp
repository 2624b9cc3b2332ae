#include "mainwindow/menu_bar_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace life {

namespace {

constexpr int kIconSize = 16;
constexpr int kGap = 4;

}  // namespace

MenuBarStyle::MenuBarStyle() : QProxyStyle() {}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuBarItem || !item || item->icon.isNull())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    const QSize contents(kIconSize + kGap + text.width(), std::max(kIconSize, text.height()));
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !item || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base draws the entry's background and highlight; picture and caption follow.
    QStyleOptionMenuItem background = *item;
    background.icon = QIcon();
    background.text.clear();
    QProxyStyle::drawControl(element, &background, painter, widget);

    const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    const int contentWidth = kIconSize + kGap + text.width();
    const int left = item->rect.left() + (item->rect.width() - contentWidth) / 2;
    const bool enabled = item->state & State_Enabled;
    const QRect iconRect(left, item->rect.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize);
    item->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    const QRect textRect(left + kIconSize + kGap, item->rect.top(), text.width(),
                         item->rect.height());
    const int flags =
        Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    const bool selected = (item->state & State_Selected) && (item->state & State_Sunken);
    proxy()->drawItemText(painter, textRect, flags, item->palette, enabled, item->text,
                          selected ? QPalette::HighlightedText : QPalette::ButtonText);
}

}  // namespace life
