#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "stage/director/application.h"
#include "stage/director/director.h"
#include "stage/host/host_session.h"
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

// A window is minimised and a page hidden with more than one event; the game hears of each
// change once, and of none before it has launched.
TEST(HostSession, TellsTheApplicationOfEachChangeBetweenBackgroundAndForegroundOnce) {
    HostOptions options;
    options.designSize = {768, 1024};
    options.program = "test";
    CountingApp app;
    HostSession session(options);
    session.toBackground();
    std::ostringstream err;
    ASSERT_TRUE(session.launch(app, {768, 1024}, makeSilentAudioEngine(), err));
    session.toForeground();
    session.toBackground();
    session.toBackground();
    EXPECT_TRUE(session.inBackground());
    session.toForeground();
    session.toForeground();
    EXPECT_FALSE(session.inBackground());
    EXPECT_EQ(app.said, "BF");
}

}  // namespace
}  // namespace stage
