#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "../src/render/scaled_copies.h"
#include "pixels.h"
#include "stage/render/canvas.h"
#include "stage/scene/sprite.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// An 8 × 8 picture in four 4 × 4 quadrants; "top" is y up, as in the scene.
std::shared_ptr<Texture> quadrants() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const bool top = row < 4, left = col < 4;
            t->pixels()[row * 8 + col] = argb(top ? (left ? Red : Green) : (left ? Blue : White));
        }
    }
    return t;
}

Color4B quadrantAt(Vec2 content) {
    const bool top = content.y >= 4, left = content.x < 4;
    return top ? (left ? Red : Green) : (left ? Blue : White);
}

struct PlaceCase {
    const char* what;
    Vec2 position;
    float scaleX, scaleY, rotation;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

class Placement : public StageTest, public ::testing::WithParamInterface<PlaceCase> {};

// Every pixel of the frame is mapped back into the picture through the inverse of the
// sprite's transform. Pixels more than 1.1 picture pixels from a quadrant border or
// the picture's edge must show the quadrant's colour (within 1 for rounding), pixels
// more than 1.1 picture pixels outside must be the background. The margin covers the
// bilinear filter's half-pixel reach plus the half pixel by which the compositor may
// round a placement to whole target pixels.
TEST_P(Placement, ASpriteLandsWhereItsTransformSays) {
    const PlaceCase& c = GetParam();
    director().setFrameSize({96, 96});
    auto sprite = Sprite::create("quadrants");
    sprite->setTexture(quadrants(), "quadrants");
    sprite->setPosition(c.position);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    const Affine toContent = sprite->nodeToWorldTransform().inverse();
    scene().addChild(std::move(sprite));

    const Texture frame = drawFrame();
    const float margin = 1.1f;
    int inside = 0, outside = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const Vec2 p = toContent.apply(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const bool wellInside = p.x > margin && p.x < 8 - margin && p.y > margin && p.y < 8 - margin &&
                                    std::fabs(p.x - 4) > margin && std::fabs(p.y - 4) > margin;
            const bool wellOutside = p.x < -margin || p.x > 8 + margin || p.y < -margin || p.y > 8 + margin;
            if (wellInside) {
                ++inside;
                ASSERT_TRUE(near(at(frame, x, y), quadrantAt(p), 1)) << c.what << " at " << x << "," << y;
            } else if (wellOutside) {
                ++outside;
                ASSERT_TRUE(near(at(frame, x, y), Color4B::Black, 1)) << c.what << " at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 0) << "the case checks no pixel of the picture";
    EXPECT_GT(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlaceCase{"unscaled", {40, 30}, 1, 1, 0}, PlaceCase{"between pixels", {40.3f, 30.6f}, 1, 1, 0},
                      PlaceCase{"scaled", {48, 48}, 2.5f, 2.5f, 0}, PlaceCase{"stretched", {50, 40}, 3, 1.5f, 0},
                      PlaceCase{"mirrored", {48, 48}, -2, 2, 0}, PlaceCase{"quarter turn", {48, 48}, 2, 2, 90},
                      PlaceCase{"turned and scaled", {48, 48}, 3, 2, 30}));

struct LayerCase {
    const char* what;
    int redZ, blueZ;
    std::uint8_t redOpacity;
    Color4B expected;
};
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.what; }

class Layering : public StageTest, public ::testing::WithParamInterface<LayerCase> {};

// The tolerance of 2 covers the opacity's trip through an 8-bit mask and the 8-bit
// multiply of the blend: two roundings of at most one each.
TEST_P(Layering, OpacityAndDrawingOrder) {
    const LayerCase& c = GetParam();
    director().setFrameSize({32, 32});
    Sprite* red = scene().addChild(Sprite::create("red"), c.redZ);
    red->setTexture(solid(16, 16, Red), "red");
    red->setPosition(16, 16);
    red->setOpacity(c.redOpacity);
    Sprite* blue = scene().addChild(Sprite::create("blue"), c.blueZ);
    blue->setTexture(solid(16, 16, Blue), "blue");
    blue->setPosition(16, 16);
    EXPECT_TRUE(near(at(drawFrame(), 16, 16), c.expected, 2)) << c.what;
}

constexpr std::uint8_t Half = 128;
constexpr auto mix(Color4B top, Color4B below, std::uint8_t opacity) {
    const float o = opacity / 255.0f;
    const auto channel = [o](std::uint8_t t, std::uint8_t b) {
        return static_cast<std::uint8_t>(static_cast<float>(t) * o + static_cast<float>(b) * (1 - o) + 0.5f);
    };
    return Color4B{channel(top.r, below.r), channel(top.g, below.g), channel(top.b, below.b), 255};
}

INSTANTIATE_TEST_SUITE_P(Cases, Layering,
                         ::testing::Values(LayerCase{"equal z: the one added later is on top", 0, 0, 255, Blue},
                                           LayerCase{"a higher z is on top whatever the order", 1, 0, 255, Red},
                                           LayerCase{"half opacity on top lets the one below through", 1, 0, Half,
                                                     mix(Red, Blue, Half)},
                                           LayerCase{"zero opacity draws nothing", 1, 0, 0, Blue}));

struct BlendCase {
    const char* what;
    BlendFunc blend;
    Color4B source, destination;  // premultiplied
    Color4B expected;
};
void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.what; }

// result = source · S + destination · D, per premultiplied channel, clamped at 255.
constexpr Color4B blended(Color4B s, Color4B d, float sf, float df) {
    const auto channel = [&](std::uint8_t a, std::uint8_t b) {
        const float v = static_cast<float>(a) * sf + static_cast<float>(b) * df + 0.5f;
        return static_cast<std::uint8_t>(v > 255 ? 255 : v);
    };
    return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), channel(s.a, d.a)};
}

constexpr Color4B HalfRed{128, 0, 0, 128};
constexpr Color4B Dim{100, 50, 0, 100};
constexpr Color4B Greyish{100, 100, 100, 200};

class Blending : public StageTest, public ::testing::WithParamInterface<BlendCase> {};

// Within 1: pixman rounds each product once.
TEST_P(Blending, FactorPairsComposeAsTheirFormula) {
    const BlendCase& c = GetParam();
    const auto destination = solid(4, 4, c.destination), source = solid(4, 4, c.source);
    Texture target(4, 4);
    Canvas canvas(target);
    canvas.drawTexture(*destination, Affine::identity(), 1, BlendFunc::Premultiplied);
    canvas.drawTexture(*source, Affine::identity(), 1, c.blend);
    EXPECT_TRUE(near(at(canvas.target(), 1, 1), c.expected, 1)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(
        BlendCase{"premultiplied", BlendFunc::Premultiplied, HalfRed, Blue, blended(HalfRed, Blue, 1, 1 - 128 / 255.f)},
        BlendCase{"erase keeps 1 - source alpha of everything", BlendFunc::Erase, HalfRed, Blue,
                  blended(HalfRed, Blue, 0, 1 - 128 / 255.f)},
        BlendCase{"additive", BlendFunc::Additive, Dim, Greyish, blended(Dim, Greyish, 1, 1)},
        // Premultiplied pictures already carry their alpha: (source alpha, one) adds them as (one, one).
        BlendCase{"alpha additive on premultiplied pictures", BlendFunc::AlphaAdditive, Dim, Greyish,
                  blended(Dim, Greyish, 1, 1)},
        BlendCase{"(zero, one) leaves the target", {BlendFactor::Zero, BlendFactor::One}, Dim, Greyish, Greyish}));

using CanvasTest = StageTest;

TEST_F(CanvasTest, AnUnsupportedPairIsLoggedOnceAndDrawnPremultiplied) {
    const BlendFunc odd{BlendFactor::DstAlpha, BlendFactor::One};
    const auto halfRed = solid(4, 4, HalfRed);
    Texture target(4, 4);
    Canvas canvas(target);
    for (int i = 0; i < 3; ++i) {
        canvas.clear({0, 0, 1, 1});
        canvas.drawTexture(*halfRed, Affine::identity(), 1, odd);
    }
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("render: blend (destination alpha, one)", 0), 0u) << logLines[0];
    EXPECT_TRUE(near(at(canvas.target(), 1, 1), blended(HalfRed, Blue, 1, 1 - 128 / 255.f), 1));
}

TEST(BlendFuncTest, FactorsFromGlNumbers) {
    const struct {
        int gl;
        BlendFactor expected;
    } cases[] = {{0, BlendFactor::Zero},       {1, BlendFactor::One},
                 {770, BlendFactor::SrcAlpha}, {771, BlendFactor::OneMinusSrcAlpha},
                 {772, BlendFactor::DstAlpha}, {773, BlendFactor::OneMinusDstAlpha},
                 {774, BlendFactor::One},      {-1, BlendFactor::One}};
    for (const auto& c : cases) EXPECT_EQ(BlendFunc::factorFromGl(c.gl, BlendFactor::One), c.expected) << c.gl;
}

TEST_F(CanvasTest, NestedClipsIntersectAndPoppingRestores) {
    const auto blue = solid(20, 20, Blue), red = solid(20, 20, Red);
    Texture target(20, 20);
    Canvas canvas(target);
    canvas.pushClip({{2, 2}, {10, 10}});  // x 2..12, y 2..12
    canvas.pushClip({{8, 0}, {10, 20}});  // x 8..18: together x 8..12, y 2..12
    canvas.fill({1, 1, 1, 1});
    EXPECT_TRUE(near(at(canvas.target(), 10, 5), White, 0));
    for (const auto& [x, y] : {std::pair{5, 5}, {14, 5}, {10, 14}, {10, 0}})
        EXPECT_TRUE(near(at(target, x, y), Transparent, 0)) << x << "," << y;
    canvas.popClip();
    canvas.drawTexture(*blue, Affine::identity(), 1, BlendFunc::Premultiplied);
    EXPECT_TRUE(near(at(canvas.target(), 5, 5), Blue, 0));
    EXPECT_TRUE(near(at(target, 14, 5), Transparent, 0));
    canvas.popClip();
    canvas.drawTexture(*red, Affine::identity(), 1, BlendFunc::Premultiplied);
    EXPECT_TRUE(near(at(canvas.target(), 14, 14), Red, 0));
}

TEST_F(CanvasTest, FillBlendsAColourOverTheTarget) {
    Texture target(4, 4);
    Canvas canvas(target);
    canvas.clear({1, 1, 1, 1});
    canvas.fill({0, 0, 0, 0.5f});
    // Half of white: 127.5, which pixman may round either way.
    EXPECT_TRUE(near(at(canvas.target(), 2, 2), Color4B{128, 128, 128, 255}, 1));
}

// Broken particle files and zero scales reach the canvas as absurd transforms: they may
// draw rubbish where drawing is allowed but must change nothing beyond it, nor hang. Drawn
// into a clip in the middle of a larger target, a stray write lands in pixels the test reads.
TEST_F(CanvasTest, AbsurdTransformsStayInsideTheTarget) {
    const float nan = std::nanf("");
    // The last one is sound and reaches over every edge of the clip.
    const Affine cases[] = {{0, 0, 0, 0, 5, 5},          {nan, 0, 0, 1, 0, 0},    {1e30f, 0, 0, 1e30f, 0, 0},
                            {1, 0, 0, 1, 1e30f, -1e30f}, {1e-30f, 0, 0, 1, 0, 0}, {1e20f, 3e19f, -2e20f, 1e20f, 7, 7},
                            {-1e30f, 0, 0, 1e30f, 8, 8}, {6, 1, -1, 6, -4, -4}};
    const Rect inside{{16, 16}, {16, 16}};
    const Color4B untouched{0, 0, 64, 255};
    auto picture = quadrants();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message() << "transform " << i);
        const Affine& m = cases[i];
        Texture target(48, 48);
        {
            Canvas canvas(target);
            canvas.clear({0, 0, 64 / 255.f, 1});
            canvas.pushClip(inside);
            const Affine toInside = Affine::translation(inside.minX(), inside.minY()) * m;
            canvas.drawTexture(*picture, toInside, 1, BlendFunc::Premultiplied);
            canvas.drawTinted(*picture, toInside, {1, 1, 1, 1}, BlendFunc::Additive);
            canvas.popClip();
        }
        int changedInside = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const bool changed = argb(at(target, x, y)) != argb(untouched);
                if (inside.contains({x + 0.5f, y + 0.5f})) {
                    changedInside += changed;
                    continue;
                }
                ASSERT_FALSE(changed) << "outside the clip at " << x << "," << y;
            }
        }
        if (i + 1 == std::size(cases)) {
            EXPECT_EQ(changedInside, 16 * 16) << "the clip is filled";
        }
    }
}

// Drawn at the same scale every frame, a picture is scaled once and then copied; the
// copy must look exactly like the picture drawn directly, follow it when it moves, and
// give way when the picture's content changes.
TEST_F(CanvasTest, APictureAtASteadyScaleLooksTheSameEveryFrameAndFollowsItsContent) {
    director().setFrameSize({64, 64});
    auto picture = quadrants();
    Sprite* sprite = scene().addChild(Sprite::create("quadrants"));
    sprite->setTexture(picture, "quadrants");
    sprite->setPosition(30, 30);
    sprite->setScale(3.5f, 2.25f);
    const Texture first = drawFrame();
    for (int frame = 1; frame < 5; ++frame) {
        const Texture again = drawFrame();
        ASSERT_TRUE(std::equal(first.pixels(), first.pixels() + 64 * 64, again.pixels())) << "frame " << frame;
    }
    sprite->setPosition(33, 30);
    const Texture moved = drawFrame();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x + 3 < 64; ++x) ASSERT_EQ(argb(at(first, x, y)), argb(at(moved, x + 3, y))) << x << "," << y;
    }
    std::fill_n(picture->pixels(), 64, argb(Green));
    picture->touch();
    EXPECT_TRUE(near(at(drawFrame(), 33, 30), Green, 0));
}

// The copies a scene to come will draw from are made over several frames' walks, each
// making copies up to its budget (one at least, however large), until all are made.
TEST_F(CanvasTest, PreparingSpreadsTheCopiesOverFramesWithinABudget) {
    constexpr std::int64_t budget = 1000;
    const int sides[] = {20, 20, 40, 20, 20, 20, 20};  // the 40 alone is over the budget
    std::vector<std::shared_ptr<Texture>> pictures;
    std::int64_t all = 0;
    for (const int side : sides) {
        pictures.push_back(solid(4, 4, Red));
        all += side * side;
    }
    ScaledCopies copies;
    Texture target(64, 64);
    const auto prepareAFrame = [&] {
        Canvas canvas(target, copies);
        canvas.prepare(
            [&] {
                for (std::size_t i = 0; i < pictures.size(); ++i) {
                    const auto scale = static_cast<float>(sides[i]) / 4;
                    canvas.drawTexture(*pictures[i], {scale, 0, 0, scale, 0, 0}, 1, BlendFunc::Premultiplied);
                }
            },
            budget);
        copies.nextFrame();
        return static_cast<std::int64_t>(copies.bytes() / 4);
    };
    std::int64_t made = prepareAFrame();
    int frames = 1;
    while (made < all && frames < 10) {
        SCOPED_TRACE(::testing::Message() << "frame " << frames);
        const std::int64_t before = made;
        made = prepareAFrame();
        ++frames;
        EXPECT_GT(made, before) << "every frame makes one at least";
        EXPECT_LE(made - before, budget + 40 * 40) << "no more than its budget and the one that passes it";
    }
    EXPECT_EQ(made, all);
    EXPECT_EQ(prepareAFrame(), all) << "all made: nothing more";
    EXPECT_TRUE(std::all_of(target.pixels(), target.pixels() + 64 * 64, [](std::uint32_t p) { return p == 0; }))
        << "preparing draws nothing";
}

// A kept frame darkened in one pass is, to the bit, the frame drawn with black filled over
// it, at every opacity the fill can take and for pixels of every alpha.
TEST(DarkenTest, AFrameDarkenedEqualsBlackFilledOverIt) {
    Texture frame(256, 64);
    std::uint32_t seed = 12345;
    for (int i = 0; i < frame.width() * frame.height(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t a = i % 4 == 0 ? seed >> 24 : 255;  // mostly opaque, as frames are
        const auto channel = [&](int shift) { return ((seed >> shift) & 0xffu) * a / 255; };
        frame.pixels()[i] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    for (int level = 0; level <= 256; ++level) {
        const float alpha = static_cast<float>(level) / 256;
        Texture filled(frame.width(), frame.height()), darkened(frame.width(), frame.height());
        {
            Canvas canvas(filled);
            canvas.drawTexture(frame, Affine::identity(), 1, {BlendFactor::One, BlendFactor::Zero});
            canvas.fill({0, 0, 0, alpha});
        }
        darken(frame, darkened, alpha);
        ASSERT_TRUE(std::equal(filled.pixels(), filled.pixels() + frame.width() * frame.height(), darkened.pixels()))
            << "at opacity " << alpha;
    }
}

}  // namespace
}  // namespace stage
