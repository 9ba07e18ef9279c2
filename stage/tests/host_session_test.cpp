#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "stage/director/application.h"
#include "stage/director/director.h"
#include "stage/host/host_session.h"
#include "stage/input/touch.h"
#include "stage/scene/scene.h"

namespace stage {
namespace {

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        director().runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { said += "B"; }
    void applicationWillEnterForeground() override { said += "F"; }
    std::string said;
};

HostOptions testOptions() {
    HostOptions options;
    options.designSize = {768, 1024};
    options.program = "test";
    return options;
}

class HostSessionTest : public ::testing::Test {
protected:
    bool launch() {
        std::ostringstream err;
        return session_.launch(app_, {768, 1024}, makeSilentAudioEngine(), err);
    }

    const HostOptions options_ = testOptions();
    CountingApp app_;
    HostSession session_{options_};
};

// A window is minimised and a page hidden with more than one event; the game hears of each
// change once, and of none before it has launched.
TEST_F(HostSessionTest, TellsTheApplicationOfEachChangeBetweenBackgroundAndForegroundOnce) {
    session_.toBackground();
    ASSERT_TRUE(launch());
    session_.toForeground();
    session_.toBackground();
    session_.toBackground();
    EXPECT_TRUE(session_.inBackground());
    session_.toForeground();
    session_.toForeground();
    EXPECT_FALSE(session_.inBackground());
    EXPECT_EQ(app_.said, "BF");
}

// A window minimised or a page hidden with fingers on it hears of no end of their touches;
// what they held is let go as it goes, and a late end finds nothing to end.
TEST_F(HostSessionTest, GoingToTheBackgroundLetsGoOfEveryTouch) {
    ASSERT_TRUE(launch());
    Director& d = director();
    d.mainLoop();
    std::string heard;
    TouchListener listener;
    // Appended piece by piece: a letter prepended to a temporary string is a false -Wrestrict
    // in GCC 12's optimised builds.
    auto hear = [&](char phase, const Touch& t) {
        heard += phase;
        heard += std::to_string(t.id);
    };
    listener.onBegan = [&](const Touch& t) { return hear('b', t), true; };
    listener.onEnded = [&](const Touch& t) { hear('e', t); };
    listener.onCancelled = [&](const Touch& t) { hear('c', t); };
    d.activeScene()->addTouchListener(std::move(listener));
    d.touchDispatcher().began(1, {10, 10}, d.activeScene());
    d.touchDispatcher().began(2, {20, 20}, d.activeScene());
    session_.toBackground();
    EXPECT_FALSE(d.touchDispatcher().anyHeld());
    d.touchDispatcher().ended(1, {10, 10});
    EXPECT_EQ(heard, "b1b2c1c2");
    EXPECT_EQ(app_.said, "B");
}

}  // namespace
}  // namespace stage
