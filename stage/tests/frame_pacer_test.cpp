/*
 * Feeds made-up refresh times to a FramePacer and checks how many game frames it asks for at each,
 * on steady, jittery and stalled displays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stage/host/frame_pacer.h"

namespace stage {
namespace {

constexpr double Interval = 1.0 / 60;

// Frames run for display refreshes every `period` seconds, with alternating jitter.
std::vector<int> framesAt(double period, int refreshes, double jitter = 0) {
    FramePacer pacer;
    std::vector<int> due;
    // Even refreshes come early and odd ones late, so gaps alternate between period plus and minus
    // twice the jitter: 0.003 at 60 Hz gives about 22.7 and 10.7 ms.
    for (int i = 0; i < refreshes; ++i)
        due.push_back(pacer.due(100 + i * period + (i % 2 ? jitter : -jitter), Interval));
    return due;
}

int total(const std::vector<int>& due) {
    int n = 0;
    for (int d : due) n += d;
    return n;
}

TEST(FramePacer, KeepsGameTimeToTheWallClockAtAnyDisplayRate) {
    struct Case {
        const char* display;
        double period;
        double jitter;
    };
    for (const Case c : {Case{"60 Hz, jittery", 1.0 / 60, 0.002}, Case{"120 Hz", 1.0 / 120, 0.0005},
                         Case{"144 Hz", 1.0 / 144, 0}, Case{"30 Hz", 1.0 / 30, 0.001}, Case{"50 Hz", 1.0 / 50, 0}}) {
        SCOPED_TRACE(c.display);
        const auto due = framesAt(c.period, 600, c.jitter);
        // 600 refreshes span 599 periods: at 120 Hz about 4.99 s, so some 299.5 frames.
        const double seconds = 599 * c.period;
        EXPECT_NEAR(total(due), seconds * 60, 2);
        // A 30 Hz refresh owes two frames, the most a steady display needs.
        for (int d : due) EXPECT_LE(d, 2);
    }
}

TEST(FramePacer, RunsEveryRefreshOfA60HzDisplayDespiteJitter) {
    for (int d : framesAt(1.0 / 60, 300, 0.003)) EXPECT_EQ(d, 1);
}

TEST(FramePacer, AfterAStallRunsOneFrameAndKeepsTheNewBeat) {
    FramePacer pacer;
    EXPECT_EQ(pacer.due(0, Interval), 1);
    EXPECT_EQ(pacer.due(Interval, Interval), 1);
    EXPECT_EQ(pacer.due(Interval * 3, Interval), 2);  // a short hitch is caught up
    EXPECT_EQ(pacer.due(30, Interval), 1);            // a hidden page for half a minute is not
    // The beat restarts at 30, so half an interval later nothing is due.
    EXPECT_EQ(pacer.due(30 + Interval / 2, Interval), 0);
    EXPECT_EQ(pacer.due(30 + Interval, Interval), 1);
}

}  // namespace
}  // namespace stage
