#include "toolkit/thread_pool_at_start.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace toolkit {

namespace {

class RestoreAfterPaint : public QObject {
public:
    RestoreAfterPaint(QWidget& widget, int usualThreads)
        : QObject(&widget), m_usualThreads(usualThreads) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // After the whole frame: the widgets painted with this one still have one thread.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QThreadPool::globalInstance()->setMaxThreadCount(m_usualThreads);
                deleteLater();
            });
        }
        return false;
    }

private:
    int m_usualThreads;
};

}  // namespace

void oneThreadPoolThreadUntilPainted(QWidget& widget) {
    QThreadPool* pool = QThreadPool::globalInstance();
    new RestoreAfterPaint(widget, pool->maxThreadCount());
    pool->setMaxThreadCount(1);
}

}  // namespace toolkit
