/*
 * Tests node timers by stepping the director's main loop a known number of frames, 60 to the
 * second, and checking on which frame callbacks run. Timers are named by a key, which later calls
 * use to find, replace or stop them.
 */
#include <gtest/gtest.h>

#include "stage/scene/node.h"
#include "test_support.h"

namespace stage {
namespace {

using Timers = testing::StageTest;

TEST_F(Timers, ATenthOfASecondFiresEverySixthFrameWithoutDrift) {
    Node* n = scene().addChild(Node::create());
    std::vector<unsigned long> fired;
    n->schedule([&](float) { fired.push_back(director().frames()); }, 0.1f, "tick");
    frames(600);
    ASSERT_EQ(fired.size(), 100u);
    // The frame numbers must be exactly 6, 12, … 600; adding up rounded float steps could slip by
    // a frame.
    for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 6 * (i + 1));
}

TEST_F(Timers, OneShotFiresOnceAndPendingRescheduleKeepsItsDeadline) {
    Node* n = scene().addChild(Node::create());
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "leave");
    frames(30);
    // Half a second in, the same key is scheduled again. The call is still due at frame 60; a
    // restarted delay would move it to frame 90.
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "leave");
    EXPECT_TRUE(n->isScheduled("leave"));
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("leave"));
    frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ZeroDelayRunsNextFrameAndATimerMayStopItself) {
    Node* n = scene().addChild(Node::create());
    int ticks = 0;
    bool routed = false;
    n->schedule(
        [&](float) {
            if (++ticks == 3) {
                // The callback goes on using its captures after unscheduling itself, so the
                // scheduler has to keep the running closure alive.
                n->unschedule("tick");
                n->scheduleOnce([&](float) { routed = true; }, 0, "next");
            }
        },
        0.1f, "tick");
    frames(18);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(routed);
    frames(1);
    EXPECT_TRUE(routed);
    frames(60);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, TimersRunOnlyInTheRunningSceneAndFreezeWhileStopped) {
    auto detached = Node::create();
    int detachedCalls = 0;
    detached->schedule([&](float) { ++detachedCalls; }, 0, "t");
    Node* n = scene().addChild(Node::create());
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.5f, "t");
    frames(15);
    director().stopAnimation();
    frames(600);
    director().startAnimation();
    // 15 + 14 = 29 counted frames, one short of the 30 in half a second; the 600 stopped ones add
    // nothing.
    frames(14);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(detachedCalls, 0);
}

}  // namespace
}  // namespace stage
