// Qt's global pool runs one thread until the widget has painted its first frame, and has its
// usual size again afterwards.
#include <gtest/gtest.h>

#include <QThreadPool>
#include <QWidget>

#include "tests/support/waiting.h"
#include "toolkit/thread_pool_at_start.h"

TEST(ThreadPoolAtStart, OneThreadUntilTheFirstFrameThenTheUsualSize) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int usual = pool->maxThreadCount();
    QWidget widget;
    widget.resize(200, 150);
    toolkit::oneThreadPoolThreadUntilPainted(widget);
    EXPECT_EQ(pool->maxThreadCount(), 1);
    widget.show();
    EXPECT_TRUE(waitUntil([&] { return pool->maxThreadCount() == usual; }));
}
