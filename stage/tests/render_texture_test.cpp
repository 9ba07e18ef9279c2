/*
 * Checks drawing into a render texture by reading pixels back, both from its texture and from the
 * composed frame. Sprites are drawn between begin() and end(), while clear() is used both outside
 * that pair and inside it. The Brush tests erase holes with a sprite kept beneath the snapshot in
 * the scene; the Snapshot tests check what the texture holds when its source changes or is hidden.
 * Points have y up, as `at` reads them.
 */
#include <gtest/gtest.h>

#include "pixels.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/sprite.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

constexpr Color4B Face{51, 102, 153, 255};  // the colour the snapshot is cleared to
// The same colour in floats: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, so a cleared pixel can
// be compared with tolerance 0.
constexpr Color4F FaceF{0.2f, 0.4f, 0.6f, 1};

// Premultiplied `c` kept at (1 − alpha/255) strength, as the brush leaves it.
Color4B thinned(Color4B c, int alpha, int stamps = 1) {
    // Multiplies in floats and rounds once at the end. With alpha 128 one stamp keeps 127/255, so
    // 51 becomes 25; two keep about 0.248, so 51 becomes 13.
    float keep = 1;
    for (int i = 0; i < stamps; ++i) keep *= 1 - static_cast<float>(alpha) / 255;
    const auto k = [keep](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * keep + 0.5f); };
    return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

class Brush : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Frame and render texture have the same size and centre, so a point has the same
        // coordinates in both.
        director().setFrameSize({32, 32});
        rt = scene().addChild(RenderTexture::create(32, 32), 1);
        rt->setPosition(16, 16);
        rt->clear(FaceF);
        // Left half opaque, right half half-transparent; the colour must never show.
        auto picture = std::make_shared<Texture>(8, 4);
        for (int row = 0; row < 4; ++row) {
            // Columns 0 … 3 land on x 6 … 9 and columns 4 … 7 on x 10 … 13, hence the probes at x
            // 7 and 12.
            for (int col = 0; col < 8; ++col)
                picture->pixels()[row * 8 + col] =
                    argb(col < 4 ? Color4B{255, 255, 255, 255} : Color4B{128, 0, 0, 128});
        }
        brush = scene().addChild(Sprite::create("brush"), -1);
        brush->setTexture(picture, "brush");
        brush->setBlendFunc(BlendFunc::Erase);
        brush->setPosition(10, 20);  // covers x 6 … 14, y 18 … 22
    }
    void stamp() {
        rt->begin();
        rt->draw(*brush);
        rt->end();
    }
    // The scene owns both nodes; these pointers hold only as long as it does.
    RenderTexture* rt = nullptr;
    Sprite* brush = nullptr;
};

// Tolerance 1: each stamp rounds once.
TEST_F(Brush, ErasesUnderItsOpaquePartHalvesUnderItsHalfPartAndLeavesTheRest) {
    stamp();
    const Texture& t = rt->texture();
    EXPECT_TRUE(near(at(t, 7, 20), Transparent, 0));
    EXPECT_TRUE(near(at(t, 12, 20), thinned(Face, 128), 1));
    // (20, 5) is far from the brush; the other four points lie just beyond its left, right, top
    // and bottom edges.
    for (const auto& [x, y] : {std::pair{20, 5}, {5, 20}, {15, 20}, {10, 23}, {10, 17}})
        EXPECT_TRUE(near(at(t, x, y), Face, 0)) << x << "," << y;

    stamp();
    EXPECT_TRUE(near(at(t, 7, 20), Transparent, 0));
    EXPECT_TRUE(near(at(t, 12, 20), thinned(Face, 128, 2), 1)) << "a second stamp thins it further";

    // On screen, what lies beneath shows through the hole; the brush itself (z −1, under
    // a green background at z 0) never shows.
    Sprite* below = scene().addChild(Sprite::create("green"), 0);
    below->setTexture(solid(32, 32, Green), "green");
    below->setPosition(16, 16);
    const Texture frame = drawFrame();
    EXPECT_TRUE(near(at(frame, 7, 20), Green, 0));
    EXPECT_TRUE(near(at(frame, 20, 5), Face, 0));
}

TEST_F(Brush, AClearMakesTheSnapshotOpaqueAgain) {
    stamp();
    // The clear has to replace alpha as well as colour: (7, 20) was fully erased and (12, 20)
    // about half.
    rt->clear(FaceF);
    for (const auto& [x, y] : {std::pair{7, 20}, {12, 20}, {20, 5}})
        EXPECT_TRUE(near(at(rt->texture(), x, y), Face, 0)) << x << "," << y;
}

using Snapshot = StageTest;

TEST_F(Snapshot, KeepsThePictureItWasTakenOf) {
    director().setFrameSize({16, 16});
    Sprite* face = scene().addChild(Sprite::create("red"), 0);
    face->setTexture(solid(16, 16, Red), "red");
    face->setPosition(8, 8);
    RenderTexture* rt = scene().addChild(RenderTexture::create(16, 16), 1);
    rt->setPosition(8, 8);
    rt->clear({0, 0, 0, 1});
    rt->begin();
    rt->draw(*face);
    rt->end();

    // Only the sprite's texture changes. The snapshot lies above it at z 1 and covers the frame,
    // so blue shows once the snapshot is hidden.
    face->setTexture(solid(16, 16, Blue), "blue");
    EXPECT_TRUE(near(at(rt->texture(), 8, 8), Red, 0));
    EXPECT_TRUE(near(at(drawFrame(), 8, 8), Red, 0));
    rt->setVisible(false);
    EXPECT_TRUE(near(at(drawFrame(), 8, 8), Blue, 0)) << "the live picture did change";
}

TEST_F(Snapshot, AHiddenNodeDrawsNothingIntoARenderTexture) {
    Sprite* face = scene().addChild(Sprite::create("red"));
    face->setTexture(solid(16, 16, Red), "red");
    face->setPosition(8, 8);
    face->setVisible(false);
    // This render texture is never added to the scene; drawing into it does not need that.
    auto rt = RenderTexture::create(16, 16);
    rt->clear({0, 0, 1, 1});
    rt->begin();
    rt->draw(*face);
    rt->end();
    EXPECT_TRUE(near(at(rt->texture(), 8, 8), Blue, 0));
}

TEST_F(Snapshot, AClearBetweenBeginAndEndLandsUnderTheNextDrawOrAtTheEnd) {
    Sprite* half = scene().addChild(Sprite::create("red"));
    half->setTexture(solid(8, 16, Red), "red");
    half->setPosition(4, 8);  // the left half
    auto rt = RenderTexture::create(16, 16);
    rt->begin();
    rt->clear({0, 0, 1, 1});
    rt->draw(*half);
    EXPECT_TRUE(near(at(rt->texture(), 4, 8), Red, 0));
    EXPECT_TRUE(near(at(rt->texture(), 12, 8), Blue, 0));
    // No draw follows this clear, so its result is read only after end().
    rt->clear({0, 1, 0, 1});
    rt->end();
    EXPECT_TRUE(near(at(rt->texture(), 4, 8), Green, 0));
}

}  // namespace
}  // namespace stage
