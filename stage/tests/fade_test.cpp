#include <gtest/gtest.h>

#include "pixels.h"
#include "stage/scene/sprite.h"
#include "stage/scene/transition_fade.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

std::unique_ptr<Scene> sceneOf(Color4B colour) {
    auto s = Scene::create();
    Sprite* sprite = s->addChild(Sprite::create("fill"));
    sprite->setTexture(solid(8, 8, colour), "fill");
    sprite->setPosition(4, 4);
    return s;
}

// A fade of 1 s from a white scene to a green one. The first frame after the replacement
// starts it; each further frame advances it by 1/60 s. Tolerance 2: the fill's alpha and
// the blend each round once, and a frame sum of 1/60 may land a hair off a quarter.
using Fade = StageTest;

TEST_F(Fade, DarkensTheOldSceneIsBlackAtItsMiddleAndBrightensTheNewOne) {
    director().reset();
    director().setFrameSize({8, 8});
    director().runWithScene(sceneOf(White));
    director().replaceScene(TransitionFade::create(1, sceneOf(Green)));
    frames(1);

    const struct {
        int frames;  // since the fade started
        Color4B expected;
    } cases[] = {{15, {128, 128, 128, 255}}, {30, {0, 0, 0, 255}}, {45, {0, 128, 0, 255}}};
    int done = 0;
    for (const auto& c : cases) {
        frames(c.frames - done);
        done = c.frames;
        EXPECT_TRUE(near(at(drawFrame(), 4, 4), c.expected, 2)) << "after " << c.frames << " frames";
    }
    frames(16);
    EXPECT_TRUE(near(at(drawFrame(), 4, 4), Green, 0)) << "over: the new scene alone";
}

}  // namespace
}  // namespace stage
