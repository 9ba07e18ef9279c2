/*
 * Moves an IdlePacer through chosen points in time, without really waiting, and counts the
 * director's frames to see when the host may sleep and how it catches up. at plays one turn of the
 * host's loop, and the tests differ in what the scene has waiting: nothing, a timer, particles or
 * a task on every frame.
 */
#include <gtest/gtest.h>

#include "stage/host/idle_pacer.h"
#include "stage/scene/node.h"
#include "stage/scene/particle_system.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;
using namespace std::chrono_literals;
using Clock = IdlePacer::Clock;

class IdlePacing : public StageTest {
protected:
    // Runs what the host runs at `now`: the frames slept through, then a due frame.
    void at(Clock::time_point now) {
        // Slept frames are made up first, so that frameDue judges a clock that is already up to
        // date.
        pacer.catchUp(now, director());
        if (pacer.frameDue(now, director())) {
            director().mainLoop();
            (void)director().takeDamage();  // composed
            // Comes after the frame and its damage are dealt with, since the pacer decides here
            // from the director's state whether to sleep.
            pacer.afterFrame(director());
        }
    }

    const Clock::time_point start{};
    IdlePacer pacer{start};
    const Clock::duration frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
};

TEST_F(IdlePacing, WithNothingRunningTheHostSleepsUntilAnEvent) {
    at(start);
    EXPECT_TRUE(pacer.asleep());
    EXPECT_EQ(pacer.wakeAt(director()), Clock::time_point::max());
    at(start + 10s);  // an event after ten seconds
    // One frame at the start and one for the event; the ten seconds between, 600 frames, are not
    // made up.
    EXPECT_EQ(director().frames(), 2u) << "the clock stands still while nothing waits on it";
}

TEST_F(IdlePacing, ASleepEndsWhenTheNextTimerIsDueAndItFiresOnItsFrame) {
    Node* node = scene().addChild(Node::create());
    unsigned long firedOn = 0;
    node->scheduleOnce([&](float) { firedOn = director().frames(); }, 1, "later");
    at(start);
    ASSERT_TRUE(pacer.asleep());
    const Clock::time_point wake = pacer.wakeAt(director());
    // Frame 1 ran at the start; frame 60 is the first at one second of game time.
    EXPECT_EQ(wake, start + frame * 59);
    // Catching up runs frames 2 to 59, and the due frame is the 60th, where the timer fires.
    at(wake);
    EXPECT_EQ(firedOn, 60u);
    EXPECT_EQ(director().frames(), 60u);
}

TEST_F(IdlePacing, AnEventInTheMiddleOfASleepBringsTheClockUpToTheWallClock) {
    Node* node = scene().addChild(Node::create());
    node->scheduleOnce([](float) {}, 5, "later");
    at(start);
    at(start + 2s + frame / 2);
    // Frame 1 plus 120 for the two seconds; the half frame is not yet a whole one.
    EXPECT_EQ(director().frames(), 121u);
}

TEST_F(IdlePacing, ABurstOfParticlesKeepsTheHostAwakeUntilItsLastParticleIsGone) {
    EmitterConfig burst;
    burst.maxParticles = 10;
    burst.duration = 0.2f;
    // The last particle is born by 0.2 s and gone by about 0.7 s, near frame 42, so 60 frames
    // leave room.
    burst.lifespan = 0.5f;
    scene().addChild(std::make_unique<ParticleSystem>(burst));
    at(start);
    EXPECT_FALSE(pacer.asleep());
    for (int i = 1; i <= 60; ++i) at(start + frame * i);
    EXPECT_TRUE(pacer.asleep()) << "stopped, and every particle has died";
}

TEST_F(IdlePacing, WhileSomethingRunsFramesComeEveryInterval) {
    Node* node = scene().addChild(Node::create());
    node->schedule([](float) {}, 0, "every frame");
    at(start);
    // Staying awake and sleeping no longer than one frame are both accepted.
    EXPECT_FALSE(pacer.asleep() && pacer.wakeAt(director()) > start + frame);
    at(start + frame / 2);
    EXPECT_EQ(director().frames(), 1u) << "not yet due";
    at(start + frame);
    EXPECT_EQ(director().frames(), 2u);
}

}  // namespace
}  // namespace stage
