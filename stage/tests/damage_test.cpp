/*
 * Compares two ways of composing the same screen: compose(), which redraws only what was marked as
 * damaged and keeps the rest of its frame, and composeWhole(), which draws everything into a
 * separate texture. SetUp() builds the screen and runs it for some frames. A first compose() then
 * uses up the damage left by the set-up, so that what the next one covers comes from the change
 * under test. The parameterised test applies one entry of Changes; the two fade tests instead
 * compare 40 frames in a row, with the darkening in the frame or kept apart as a veil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "pixels.h"
#include "stage/director/frame_composer.h"
#include "stage/input/touch.h"
#include "stage/render/png.h"
#include "stage/scene/button.h"
#include "stage/scene/label.h"
#include "stage/scene/particle_system.h"
#include "stage/scene/progress_timer.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"
#include "stage/scene/transition_fade.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// A picture whose every pixel differs from its neighbours, so any move or scale shows.
std::shared_ptr<Texture> pattern(int w, int h, int seed) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // v lies between 40 and 239, so it fits a byte. A step right adds 37 and a step down
            // 91, neither a multiple of 200, so v differs between neighbours even where the
            // remainder wraps.
            const auto v = static_cast<std::uint8_t>((x * 37 + y * 91 + seed * 53) % 200 + 40);
            t->pixels()[y * w + x] =
                argb({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(seed * 60), 255});
        }
    }
    return t;
}

// One small screen with a node of every kind; each case changes one thing, and the frame
// composed inside the damage alone must equal the frame composed whole.
struct Stage {
    // These pointers own nothing: the nodes belong to the scene tree, and a change that removes a
    // node leaves its pointer unusable.
    Node* group = nullptr;
    Sprite* sprite = nullptr;  // in the group, under `other`
    Sprite* other = nullptr;
    Label* label = nullptr;
    ProgressTimer* bar = nullptr;
    RenderTexture* canvas = nullptr;
    // Stamped onto the canvas, and otherwise parked far outside the frame.
    Sprite* brush = nullptr;
    ui::Button* button = nullptr;
    ui::ScrollView* view = nullptr;
    ParticleSystem* particles = nullptr;
};

struct Change {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores. The test body looks for "ParticlesEmitAndMove" by this text, so rename both
    // together.
    const char* name;
    std::function<void(Stage&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

Touch touchAt(Vec2 at, Vec2 previous) { return {0, at, previous, previous}; }

// Loads b.png by its bare name, so it works only once SetUp() has written the pictures and set the
// root folder.
std::unique_ptr<Scene> sceneWithPicture() {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("b.png"))->setPosition(40, 30);
    return scene;
}

// clang-format off
const Change Changes[] = {
    {"Position", [](Stage& s) { s.sprite->setPosition(30, 20); }},
    {"Scale", [](Stage& s) { s.sprite->setScale(1.7f, 0.6f); }},
    {"Rotation", [](Stage& s) { s.sprite->setRotation(33); }},
    {"Anchor", [](Stage& s) { s.sprite->setAnchorPoint({0, 1}); }},
    {"Opacity", [](Stage& s) { s.sprite->setOpacity(90); }},
    {"Visibility", [](Stage& s) { s.sprite->setVisible(false); }},
    {"ZOrder", [](Stage& s) { s.other->setLocalZOrder(-1); }},
    {"Picture", [](Stage& s) { s.sprite->setTexture("c.png"); }},
    {"BlendFunc", [](Stage& s) { s.other->setBlendFunc(BlendFunc::Additive); }},
    {"ParentMoves", [](Stage& s) { s.group->setPosition(-6, 5); }},
    {"ParentHides", [](Stage& s) { s.group->setVisible(false); }},
    {"LabelText", [](Stage& s) { s.label->setString("Wide text"); }},
    {"LabelColour", [](Stage& s) { s.label->setTextColor({255, 0, 0, 255}); }},
    {"ProgressPercent", [](Stage& s) { s.bar->setPercentage(85); }},
    {"ProgressMidpoint", [](Stage& s) { s.bar->setMidpoint({1, 0}); }},
    {"ButtonPicture", [](Stage& s) { s.button->loadTextureNormal("c.png"); }},
    {"RenderTextureClear", [](Stage& s) { s.canvas->clear({0.9f, 0.1f, 0.5f, 1}); }},
    {"RenderTextureStamp",
     [](Stage& s) {
         // The brush comes onto the 30 × 30 canvas just for the stamp and goes back to where it
         // was parked, so the canvas is what differs in the frame.
         s.brush->setPosition(15, 12);
         s.canvas->begin();
         s.canvas->draw(*s.brush);
         s.canvas->end();
         s.brush->setPosition(1000, 1000);
     }},
    {"ParticlesEmitAndMove", [](Stage&) { director().mainLoop(); }},
    {"AddChild", [](Stage& s) { s.group->addChild(Sprite::create("c.png"))->setPosition(5, 5); }},
    {"RemoveChild", [](Stage& s) { s.sprite->removeFromParent(); }},
    {"RemoveAllChildren", [](Stage& s) { s.group->removeAllChildren(); }},
    {"SceneReplaced",
     [](Stage&) {
         director().replaceScene(sceneWithPicture());
         director().mainLoop();
     }},
    {"Fade",
     [](Stage&) {
         director().replaceScene(TransitionFade::create(1, sceneWithPicture()));
         // Ten frames leave the 1 s fade in its darkening half, which lasts about 30 frames.
         for (int i = 0; i < 10; ++i) director().mainLoop();
     }},
    {"ScrollViewMoves",
     [](Stage& s) {
         // The finger goes 20 pixels left along the view's scrolling direction; the inner
         // container is 80 pixels wider than the view, which leaves room to move.
         s.view->trackBegan(touchAt({90, 10}, {90, 10}));
         s.view->trackMoved(touchAt({70, 10}, {90, 10}));
     }},
    {"FrameSize", [](Stage&) { director().setFrameSize({100, 70}); }},
};
// clang-format on

class Damage : public StageTest, public ::testing::WithParamInterface<Change> {
protected:
    // The order matters: the pictures and the font are written and the root is set before any node
    // is created, because the nodes name their files relative to that root.
    void SetUp() override {
        StageTest::SetUp();
        director().setFrameSize({120, 80});
        // The tuples give the seed before the size, while pattern() takes it last.
        for (const auto& [name, seed, w, h] : {std::tuple{"a.png", 1, 20, 14}, std::tuple{"b.png", 2, 18, 18},
                                               std::tuple{"c.png", 3, 26, 9}, std::tuple{"back.png", 0, 120, 80}})
            writePng(*pattern(w, h, seed), folder.path() / name);
        // Partly transparent, so what lies beneath the dot shows through and has to be composed
        // with it.
        writePng(*solid(6, 6, {200, 120, 40, 200}), folder.path() / "dot.png");
        std::filesystem::create_directories(folder.path() / "fonts");
        // Throws, and so fails the test, on a machine without this font at this path.
        std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                   folder.path() / "fonts/arial.ttf");
        director().files().setRoot(folder.path());

        // Centred in a frame of its own size, so the background fills it and a wrongly repainted
        // spot has a pattern to differ from.
        scene().addChild(Sprite::create("back.png"), -5)->setPosition(60, 40);
        s.group = scene().addChild(Node::create());
        s.group->setPosition(4, 2);
        s.sprite = s.group->addChild(Sprite::create("a.png"), 1);
        s.sprite->setPosition(20, 20);
        s.sprite->addChild(Sprite::create("dot.png"))->setPosition(2, 2);
        s.other = scene().addChild(Sprite::create("b.png"), 2);
        s.other->setPosition(30, 28);
        s.label = scene().addChild(Label::create("Hi", "fonts/arial.ttf", 12), 3);
        s.label->setPosition(90, 70);
        s.bar = scene().addChild(ProgressTimer::create("c.png"), 3);
        s.bar->setPosition(60, 8);
        s.bar->setPercentage(30);
        s.canvas = scene().addChild(RenderTexture::create(30, 30), 1);
        s.canvas->setPosition(75, 40);
        s.canvas->clear({0.1f, 0.3f, 0.8f, 1});
        s.brush = scene().addChild(Sprite::create("dot.png"), -1);
        s.brush->setPosition(1000, 1000);
        s.button = scene().addChild(ui::Button::create("b.png"), 4);
        s.button->setPosition(105, 20);
        s.view = scene().addChild(ui::ScrollView::create(), 4);
        s.view->setContentSize({40, 16});
        s.view->setDirection(ui::ScrollView::Direction::Horizontal);
        // Three times the view's width, so that there is something to scroll.
        s.view->setInnerContainerSize({120, 16});
        s.view->setPosition(60, 0);
        s.view->innerContainer()->addChild(Sprite::create("c.png"))->setPosition(20, 8);
        EmitterConfig spray;
        spray.maxParticles = 30;
        spray.lifespan = 0.5f;
        spray.speed = 60;
        spray.angleVariance = 180;
        spray.startSize = 5;
        spray.finishSize = 2;
        spray.textureFile = "dot.png";
        s.particles = scene().addChild(std::make_unique<ParticleSystem>(spray), 5);
        s.particles->setPosition(20, 60);
        // Twenty frames are a third of a second, less than the particles' life of 0.5 s, so
        // particles are in flight when a test starts.
        frames(20);
    }

    TempFolder folder;
    Stage s;
    FrameComposer composer;
};

TEST_P(Damage, TheFrameComposedInsideTheDamageEqualsTheWholeFrame) {
    // Particles keep moving; for every other case they are put away, so the frame is still.
    if (std::string(GetParam().name) != "ParticlesEmitAndMove") s.particles->removeFromParent();
    // Clears the damage left by SetUp() and by removing the particles; otherwise it would be mixed
    // with that of the change and could hide a missing mark.
    composer.compose();
    const Texture before = [&] {
        // A copy of its own, because composer.frame() is overwritten by the next compose().
        Texture t(composer.frame().width(), composer.frame().height());
        composer.composeWhole(t);
        return t;
    }();
    // Nothing pending: nothing is composed.
    EXPECT_TRUE(composer.compose().empty());

    GetParam().apply(s);
    const DamageRegion& composed = composer.compose();
    EXPECT_FALSE(composed.empty());

    const Texture& kept = composer.frame();
    Texture whole(kept.width(), kept.height());
    // Draws into a texture of its own, so the frame kept by compose() stays as the damage left it.
    composer.composeWhole(whole);
    const auto pixels = static_cast<std::size_t>(whole.width()) * static_cast<std::size_t>(whole.height());
    // The width is compared first: FrameSize goes from 120 × 80 to 100 × 70, where the rows no
    // longer line up and comparing pixel by pixel would mean nothing.
    const bool shows =
        whole.width() != before.width() || !std::equal(before.pixels(), before.pixels() + pixels, whole.pixels());
    EXPECT_TRUE(shows) << "the change must show, or the case tests nothing";
    EXPECT_TRUE(std::equal(whole.pixels(), whole.pixels() + pixels, kept.pixels()))
        << "what changed was not all marked as damaged";
}

// Gives the TEST_F cases the screen built by Damage without its parameter. They must not call
// GetParam(), as none is set for them.
class FadeFrames : public Damage {};

// Through a fade the frame is darkened from a kept one: every frame, the new scene's
// picture moving in it, must equal the frame composed whole, and all of it is shown.
TEST_F(FadeFrames, EveryFrameOfAFadeOverAMovingPictureEqualsTheWholeFrame) {
    s.particles->removeFromParent();
    composer.compose();
    auto next = sceneWithPicture();
    // Taken before the scene is moved into the fade, since next is null afterwards. The node
    // itself stays where it is, owned by its scene.
    Node* moving = next->children().front().get();
    director().replaceScene(TransitionFade::create(0.5f, std::move(next)));
    Texture whole(composer.frame().width(), composer.frame().height());
    const auto pixels = static_cast<std::size_t>(whole.width()) * static_cast<std::size_t>(whole.height());
    // The fade takes about 30 frames, so the last ones check the new scene alone, after the fade
    // has gone.
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        director().mainLoop();
        const int everyOther = frame / 2;  // whole pixels, one more every other frame
        moving->setPosition(static_cast<float>(40 + frame), static_cast<float>(30 + everyOther));
        const bool fading = dynamic_cast<const TransitionFade*>(director().runningScene()) != nullptr;
        const DamageRegion& composed = composer.compose();
        if (fading) {
            // The darkness changes from frame to frame, which touches every pixel: 120 × 80 =
            // 9600.
            EXPECT_EQ(composed.area(), static_cast<std::int64_t>(pixels));
        }
        composer.composeWhole(whole);
        ASSERT_TRUE(std::equal(whole.pixels(), whole.pixels() + pixels, composer.frame().pixels()));
    }
    EXPECT_EQ(dynamic_cast<const TransitionFade*>(director().runningScene()), nullptr) << "the fade is over";
}

// With the veil apart (the page darkens the canvas itself), the frame darkened by veil()
// must equal the frame composed whole, every frame; the still scene going composes nothing
// after the fade begins, and the one coming in is composed whole once, then where it moves.
TEST_F(FadeFrames, WithTheVeilApartTheFrameUnderTheVeilEqualsTheWholeFrame) {
    // The empty frames counted below need a scene that does not change by itself.
    s.particles->removeFromParent();
    composer.setVeilApart(true);
    composer.compose();
    auto next = sceneWithPicture();
    Node* moving = next->children().front().get();
    director().replaceScene(TransitionFade::create(0.5f, std::move(next)));
    Texture whole(composer.frame().width(), composer.frame().height());
    Texture veiled(whole.width(), whole.height());
    const auto pixels = static_cast<std::size_t>(whole.width()) * static_cast<std::size_t>(whole.height());
    int wholeFrames = 0, emptyFrames = 0;
    float darkest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        director().mainLoop();
        const auto* fade = dynamic_cast<const TransitionFade*>(director().runningScene());
        // The picture moves only once the fade shows the new scene. It jumps to the place for the
        // current frame number, not to the start of its path.
        if (fade && fade->shown() == fade->destination()) moving->setPosition(40 + frame, 30 + frame / 2);
        const std::int64_t area = composer.compose().area();
        // Frame 0, in which the fade begins, is left out of both counts.
        if (fade && frame > 0) {
            // A comparison adds 1 when true and 0 when false.
            wholeFrames += area == static_cast<std::int64_t>(pixels);
            emptyFrames += area == 0;
        }
        darkest = std::max(darkest, composer.veil());
        if (!fade) {
            EXPECT_EQ(composer.veil(), 0);
        }
        // With the veil apart, frame() holds the undarkened picture, while composeWhole() still
        // includes the darkness. The veil is therefore applied to a copy before the two are
        // compared.
        darken(composer.frame(), veiled, composer.veil());
        composer.composeWhole(whole);
        ASSERT_TRUE(std::equal(whole.pixels(), whole.pixels() + pixels, veiled.pixels()));
    }
    EXPECT_EQ(dynamic_cast<const TransitionFade*>(director().runningScene()), nullptr) << "the fade is over";
    EXPECT_GT(darkest, 0.9f);
    // Later frames of the new scene repaint only around its moving 18 × 18 picture, so a second
    // whole frame would mean that too much was marked.
    EXPECT_EQ(wholeFrames, 1) << "only the scene coming in is composed whole";
    // The darkening half of a 0.5 s fade lasts about 15 frames, so 10 leaves some margin at its
    // ends.
    EXPECT_GE(emptyFrames, 10) << "the still scene going is not composed again";
}

// The names from Changes replace the default numbers, so a failing case can be told, or picked by
// a filter, by what it changes.
INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, Damage, ::testing::ValuesIn(Changes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage
