#include <gtest/gtest.h>

#include <QTest>

#include "toolkit/frame_pacer.h"

using namespace toolkit;

// The first change shows at once; the changes right after it wait for the frame to pass and
// then show together; a change that must show at once does so and takes the waiting frame along.
TEST(FramePacer, PresentsAtMostOncePerFrameUnlessAskedToPresentNow) {
    int presented = 0;
    FramePacer pacer([&] { ++presented; });
    pacer.presentPaced();
    EXPECT_EQ(presented, 1);
    pacer.presentPaced();
    pacer.presentPaced();
    EXPECT_EQ(presented, 1);
    EXPECT_TRUE(pacer.framePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presented == 2; }, 2000));
    EXPECT_FALSE(pacer.framePending());

    pacer.presentPaced();
    EXPECT_TRUE(pacer.framePending());
    pacer.presentNow();
    EXPECT_EQ(presented, 3);
    EXPECT_FALSE(pacer.framePending());
}
