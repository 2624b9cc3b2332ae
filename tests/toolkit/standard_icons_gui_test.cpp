// The application's style with its standard icons made on first use: the same style, and the
// same pictures, whether asked for with an option or without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "toolkit/standard_icons_on_first_use.h"

namespace {

QImage pictureOf(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST(StandardIconsOnFirstUse, KeepTheStyleAndItsPictures) {
    const QString name = QApplication::style()->name();
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_DialogOkButton,
                                            QStyle::SP_MessageBoxWarning};
    std::vector<QImage> before;
    for (QStyle::StandardPixmap icon : icons)
        for (int size : {16, 32})
            before.push_back(pictureOf(QApplication::style()->standardIcon(icon), size));

    toolkit::makeStandardIconsOnFirstUse();
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), name);
    QWidget asking;
    QStyleOption option;
    option.initFrom(&asking);
    size_t next = 0;
    for (QStyle::StandardPixmap icon : icons) {
        const QIcon waiting = QApplication::style()->standardIcon(icon, nullptr, &asking);
        const QIcon now = QApplication::style()->standardIcon(icon, &option, &asking);
        EXPECT_FALSE(waiting.isNull()) << icon;
        for (int size : {16, 32}) {
            EXPECT_EQ(pictureOf(waiting, size), before[next]) << icon << ' ' << size;
            EXPECT_EQ(pictureOf(now, size), before[next]) << icon << ' ' << size;
            ++next;
        }
    }
}
