#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "pixels.h"
#include "stage/director/frame_composer.h"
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

// A scene that counts how often it is drawn.
class CountedScene : public Scene {
public:
    void visit(Canvas& canvas, const Affine& parentToTarget) const override {
        ++visits;
        Scene::visit(canvas, parentToTarget);
    }
    mutable int visits = 0;
};

// A fade starts from the frame on show: the scene going is composed again only where it
// changed since, or whole when the frame on show is not it (a new frame size).
TEST_F(Fade, StartsFromTheFrameOnShow) {
    const struct {
        const char* what;
        std::function<void(Sprite&)> asItBegins;
        int visits;  // of the scene going, in the fade's first frame
    } cases[] = {
        // clang-format off
        {"still", [](Sprite&) {}, 0},
        {"a picture moved", [](Sprite& sprite) { sprite.setPosition(9, 5); }, 1},
        {"a new frame size", [](Sprite&) { director().setFrameSize({20, 12}); }, 1},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director().reset();
        director().setFrameSize({16, 12});
        auto going = std::make_unique<CountedScene>();
        CountedScene& counted = *going;
        Sprite* sprite = going->addChild(Sprite::create("fill"));
        sprite->setTexture(solid(6, 6, White), "fill");
        sprite->setPosition(4, 4);
        director().runWithScene(std::move(going));
        FrameComposer composer;
        frames(1);
        (void)composer.compose();

        c.asItBegins(*sprite);
        director().replaceScene(TransitionFade::create(1, sceneOf(Green)));
        frames(1);
        counted.visits = 0;
        (void)composer.compose();
        EXPECT_EQ(counted.visits, c.visits);
        Texture whole(composer.frame().width(), composer.frame().height());
        composer.composeWhole(whole);
        const auto pixels = static_cast<std::size_t>(whole.width()) * static_cast<std::size_t>(whole.height());
        EXPECT_TRUE(std::equal(whole.pixels(), whole.pixels() + pixels, composer.frame().pixels()));
    }
}

}  // namespace
}  // namespace stage
