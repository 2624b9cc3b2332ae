#include "toolkit/icon_on_first_use.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <utility>

namespace toolkit {

namespace {

// Hands every question to the icon once it is made. Copies of the icon share what was made.
class IconOnFirstUseEngine : public QIconEngine {
public:
    explicit IconOnFirstUseEngine(std::shared_ptr<std::function<QIcon()>> make,
                                  std::shared_ptr<QIcon> made)
        : m_make(std::move(make)), m_made(std::move(made)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconOnFirstUseEngine(m_make, m_made); }

private:
    const QIcon& icon() {
        if (m_made->isNull()) *m_made = (*m_make)();
        return *m_made;
    }

    std::shared_ptr<std::function<QIcon()>> m_make;
    std::shared_ptr<QIcon> m_made;
};

}  // namespace

QIcon iconOnFirstUse(std::function<QIcon()> make) {
    return QIcon(new IconOnFirstUseEngine(std::make_shared<std::function<QIcon()>>(std::move(make)),
                                          std::make_shared<QIcon>()));
}

}  // namespace toolkit
