/*
 * Steps the director frame by frame through plain and faded scene changes and checks which scene
 * is active, when the old one is destroyed, and when timers and touches work. Each test builds its
 * scenes with sceneWith, whose Watcher reports destruction through a flag, while the fixture
 * collects the trace line of every replacement.
 */
#include <gtest/gtest.h>

#include "stage/action/actions.h"
#include "stage/scene/layer.h"
#include "stage/scene/transition_fade.h"
#include "test_support.h"

namespace stage {
namespace {

class ScreenA : public Layer {};
class ScreenB : public Layer {};

struct Watcher : Node {
    bool* flag;
    explicit Watcher(bool* f) : flag(f) {}
    ~Watcher() override {
        if (flag) *flag = true;
    }
};

template <class L>
std::unique_ptr<Scene> sceneWith(bool* destroyed = nullptr) {
    auto scene = Scene::create();
    // addChild returns the added child, so the Watcher hangs below the layer and the layer stays
    // the scene's first child.
    scene->addChild(std::make_unique<L>())->addChild(std::make_unique<Watcher>(destroyed));
    return scene;
}

class Scenes : public testing::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The sink captures this, so it must not stay installed once the fixture is gone; the
        // previous one is kept for TearDown.
        previousTrace_ = setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override {
        setTraceSink(std::move(previousTrace_));
        StageTest::TearDown();
    }
    std::vector<std::string> traces;
    bool destroyed = false;  // outlives the scenes, which go in TearDown

private:
    LineSink previousTrace_;
};

TEST_F(Scenes, AReplacementAskedForInACallbackWaitsUntilTheCallbackHasReturned) {
    director().replaceScene(sceneWith<ScreenA>(&destroyed));
    frames(1);
    Node* layer = director().runningScene()->children().front().get();
    bool stillAlive = false;
    layer->scheduleOnce(
        [&](float) {
            director().replaceScene(sceneWith<ScreenB>());
            // Read while the old layer's own callback is still running: swapping at once would
            // destroy the closure being executed.
            stillAlive = !destroyed;
        },
        0.1f, "go");
    frames(6);
    EXPECT_TRUE(stillAlive);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(traces, (std::vector<std::string>{"scene ScreenA", "scene ScreenB"}));
}

TEST_F(Scenes, AFadeRunsBothScenesAndEndsOnItsDestination) {
    director().replaceScene(sceneWith<ScreenA>());
    frames(1);
    director().replaceScene(TransitionFade::create(1.0f, sceneWith<ScreenB>(&destroyed)));
    // The trace is written by the request itself, before a frame has run.
    EXPECT_EQ(traces.back(), "scene ScreenB fade 1");
    frames(1);
    EXPECT_FALSE(director().acceptsTouches());
    EXPECT_EQ(director().activeScene()->children().front()->typeName(), "ScreenB");
    frames(60);
    EXPECT_TRUE(director().acceptsTouches());
    // During the fade runningScene is the transition and only activeScene gives the destination;
    // now the destination itself runs.
    EXPECT_EQ(director().runningScene()->children().front()->typeName(), "ScreenB");
    EXPECT_FALSE(destroyed);
}

TEST_F(Scenes, TheSceneBeingFadedOutNoLongerRunsItsTimers) {
    director().replaceScene(sceneWith<ScreenA>());
    frames(1);
    Node* layer = director().runningScene()->children().front().get();
    int fired = 0;
    // Due at 0.2 s, well inside the 1 s fade; 70 frames pass the end of both.
    layer->scheduleOnce([&](float) { ++fired; }, 0.2f, "late");
    director().replaceScene(TransitionFade::create(1.0f, sceneWith<ScreenB>()));
    frames(70);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().runningScene()->children().front()->typeName(), "ScreenB");
}

TEST_F(Scenes, StoppedAnimationFreezesATransition) {
    director().replaceScene(TransitionFade::create(1.0f, sceneWith<ScreenB>()));
    // One frame starts the fade and 30 bring it to 0.5 s. The 600 stopped frames must add nothing,
    // so 30 more finish it.
    frames(31);
    director().stopAnimation();
    frames(600);
    EXPECT_FALSE(director().acceptsTouches());
    director().startAnimation();
    frames(30);
    EXPECT_TRUE(director().acceptsTouches());
}

}  // namespace
}  // namespace stage
