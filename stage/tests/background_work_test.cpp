#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "stage/time/background_work.h"
#include "test_support.h"

// Work beside the frame: its completions come back on the frame, in order, and on the
// headless host always at the frame after the one that began them.
namespace stage {
namespace {

using namespace testing;
using BackgroundWorkTest = StageTest;

TEST_F(BackgroundWorkTest, AJobIsCompletedAtTheFrameAfterItBeganInTheOrderJobsBegan) {
    BackgroundWork& work = director().backgroundWork();
    std::vector<std::string> heard;
    std::thread::id ranOn;
    work.start("picture", [&] {
        ranOn = std::this_thread::get_id();
        return [&] { heard.emplace_back("first"); };
    });
    work.start("other", [&] { return [&] { heard.emplace_back("second"); }; });
    EXPECT_TRUE(work.running("picture"));
    EXPECT_FALSE(director().isIdle()) << "the host keeps running frames to complete it";

    frames(1);  // the frame the jobs began in
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(work.running("picture"));
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(work.running("picture"));
    EXPECT_TRUE(work.idle());
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "beside the frame, not in it";
}

TEST_F(BackgroundWorkTest, DrainingCompletesEverythingAndAFailingJobIsOneLogLine) {
    BackgroundWork& work = director().backgroundWork();
    int completed = 0;
    work.start("picture", []() -> BackgroundWork::Completion { throw std::runtime_error("disk on fire"); });
    work.start("picture", [&] {
        // A completion that begins more work: that waits for a later frame.
        return [&] {
            ++completed;
            director().backgroundWork().start("picture", [&] { return [&] { ++completed; }; });
        };
    });
    work.drain();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(work.idle());
    EXPECT_EQ(logLines, std::vector<std::string>{"work: a background job failed: disk on fire"});
}

TEST_F(BackgroundWorkTest, CompletedAsTheyFinishAJobWaitsForNoFrame) {
    BackgroundWork& work = director().backgroundWork();
    work.setFrameOrder(false);
    std::atomic<bool> release{false};
    bool completed = false;
    work.start("picture", [&] {
        while (!release.load()) std::this_thread::yield();
        return [&] { completed = true; };
    });
    frames(3);
    EXPECT_FALSE(completed) << "still running: the frames go on without it";
    release = true;
    while (!completed) frames(1);
    EXPECT_TRUE(work.idle());
}

}  // namespace
}  // namespace stage
