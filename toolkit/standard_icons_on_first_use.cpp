#include "toolkit/standard_icons_on_first_use.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QWidget>

#include "toolkit/icon_on_first_use.h"

namespace toolkit {

namespace {

class StandardIconsOnFirstUse : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // An option describes the moment of the call; only icons asked for without one wait.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(icon, option, widget);
        // Watched only, never changed: either may be gone when the picture is first asked for.
        const QPointer self(const_cast<StandardIconsOnFirstUse*>(this));
        const QPointer asking(const_cast<QWidget*>(widget));
        return iconOnFirstUse([self, asking, icon] {
            return self ? self->QProxyStyle::standardIcon(icon, nullptr, asking.data()) : QIcon();
        });
    }
};

}  // namespace

void makeStandardIconsOnFirstUse() {
    QApplication::setStyle(new StandardIconsOnFirstUse(QApplication::style()->name()));
}

}  // namespace toolkit
