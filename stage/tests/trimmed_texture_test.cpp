/*
 * Checks that cutting the transparent margins off a stored picture changes neither its size, the
 * pixels read from it, what it draws, nor the touch area and node line of what shows it. First
 * trimmed() is compared word by word with the whole picture, also starting from cropped storage;
 * then both are drawn side by side with many blends and placements; last come PNG files shown by
 * sprites and buttons in a scene. Trim areas count y down from the picture's top, painted
 * rectangles count y up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../src/host/node_line.h"
#include "pixels.h"
#include "stage/render/png.h"
#include "stage/render/texture_trim.h"
#include "stage/scene/button.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;
using Area = Texture::Area;

// A w × h picture, transparent but for the pixels `paint` gives a word.
template <class Paint>
Texture picture(int w, int h, Paint paint) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) t.pixels()[y * w + x] = paint(x, y);
    }
    return t;
}

// Reads through wordAt, in the picture's coordinates, and leaves the source as it was. The tests
// trim the copy and keep the original to compare with.
Texture copyOf(const Texture& t) {
    return picture(t.width(), t.height(), [&](int x, int y) { return t.wordAt(x, y); });
}

// Soft-edged colour with partial alpha inside `box`, nothing outside.
Texture blob(int w, int h, Area box) {
    return picture(w, h, [box](int x, int y) -> std::uint32_t {
        if (!box.contains(x, y)) return 0;
        // Alpha runs from 60 to 255, never 0, so the shown pixels fill `box` exactly and the
        // expected trim can be worked out from it. At (4, 3) it is 60 + 421 % 196 = 89. No colour
        // exceeds alpha, as premultiplied words require.
        const auto a = static_cast<std::uint32_t>(60 + (x * 37 + y * 91) % 196);
        return a << 24 | (a * 3 / 4) << 16 | (a * (x % 5) / 5) << 8 | a / 3;
    });
}

struct TrimCase {
    const char* what;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    Texture (*make)();
    Area kept;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of TrimCase; failures
// then show the case's name instead of its bytes.
void PrintTo(const TrimCase& c, std::ostream* out) { *out << c.what; }

class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, KeepsTheShownBoxAndARingAndEveryPixelReadsAsBefore) {
    const Texture whole = GetParam().make();
    const Texture trim = trimmed(copyOf(whole));
    EXPECT_EQ(trim.width(), whole.width());
    EXPECT_EQ(trim.height(), whole.height());
    // The kept area is the shown box grown by one pixel on each side, as far as the picture goes:
    // {4, 3, 3, 4} becomes {3, 2, 5, 6}, while a box starting at 0 gains nothing on that side.
    EXPECT_EQ(trim.trim(), GetParam().kept);
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) ASSERT_EQ(trim.wordAt(x, y), whole.wordAt(x, y)) << x << "," << y;
    }
}

// A picture stored cropped (read from a file with its page) trims as the whole one does,
// whether the crop kept the ring, left it out, or kept more.
TEST_P(Trim, OfAPictureStoredCroppedIsTheWholePicturesTrim) {
    const Texture whole = GetParam().make();
    const Area ring = GetParam().kept;
    // A fully transparent picture keeps nothing, so there is no ring to crop around.
    if (ring.empty()) return;
    // Each is 1 where the kept area stops short of the picture's edge, and so has a ring to take
    // off, else 0. {3, 2, 5, 6} in 12 × 10 loses one on each side and gives {4, 3, 3, 4}; {8, 7,
    // 4, 3} reaches the right and bottom edges and gives {9, 8, 3, 2}.
    const int left = ring.x > 0, top = ring.y > 0;
    const int right = ring.x + ring.width < whole.width(), bottom = ring.y + ring.height < whole.height();
    const Area tight{ring.x + left, ring.y + top, ring.width - left - right, ring.height - top - bottom};
    // The third crop drops the picture's last row only if the kept area ends above it, so no shown
    // pixel is lost.
    for (const Area crop : {ring, tight, Area{0, 0, whole.width(), whole.height() - bottom}}) {
        // Storage has the size of the crop, so rows are crop.width apart, not the picture's width.
        // The loops below fill every stored pixel.
        Texture stored = Texture::forOverwrite(whole.width(), whole.height(), crop);
        for (int y = 0; y < crop.height; ++y) {
            for (int x = 0; x < crop.width; ++x)
                stored.pixels()[y * crop.width + x] = whole.wordAt(crop.x + x, crop.y + y);
        }
        // From the tight crop the trim must come out larger than what was stored, with the ring's
        // pixels reading as transparent.
        const Texture trim = trimmed(std::move(stored));
        EXPECT_EQ(trim.trim(), ring) << "crop " << crop.x << "," << crop.y << " " << crop.width << "x" << crop.height;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) ASSERT_EQ(trim.wordAt(x, y), whole.wordAt(x, y)) << x << "," << y;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pictures, Trim,
    ::testing::Values(TrimCase{"margins on every side", [] { return blob(12, 10, {4, 3, 3, 4}); }, {3, 2, 5, 6}},
                      TrimCase{"shown from the top-left corner", [] { return blob(12, 10, {0, 0, 2, 3}); }, {0, 0, 3, 4}},
                      TrimCase{"shown to the bottom-right corner", [] { return blob(12, 10, {9, 8, 3, 2}); },
                               {8, 7, 4, 3}},
                      TrimCase{"no margin", [] { return blob(12, 10, {0, 0, 12, 10}); }, {0, 0, 12, 10}},
                      TrimCase{"a margin of one pixel keeps its ring", [] { return blob(12, 10, {1, 1, 10, 8}); },
                               {0, 0, 12, 10}},
                      TrimCase{"fully transparent", [] { return Texture(12, 10); }, {}},
                      // Premultiplied light with no alpha still adds colour when drawn.
                      TrimCase{"alpha 0 with colour counts as shown",
                               [] { return picture(12, 10, [](int x, int y) { return x == 6 && y == 5 ? 0x00ff0000u : 0u; }); },
                               {5, 4, 3, 3}}));
// clang-format on

// --- drawing -----------------------------------------------------------------------

struct DrawCase {
    const char* what;
    Affine toTarget;
    // Used by drawTexture only; the tinted draw is given no region. Without one the whole picture
    // is drawn.
    std::optional<Rect> region;
    bool tinted;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.what; }

// A target with a pattern of colours and alphas, so that every operator shows what it does.
void paintPattern(Texture& target) {
    for (int i = 0; i < target.width() * target.height(); ++i) {
        // 53 is odd, so each run of 256 pixels goes through every alpha from 0 to 255 once. The
        // colours are fractions of alpha, at most alpha itself, which keeps the words
        // premultiplied.
        const auto a = static_cast<std::uint32_t>(i * 53 % 256);
        target.pixels()[i] = a << 24 | (a * (i % 3) / 2) << 16 | (a / 2) << 8 | (a * (i % 7) / 6);
    }
    target.touch();
}

class TrimmedDrawing : public StageTest, public ::testing::WithParamInterface<DrawCase> {};

// The trimmed picture and the whole one, drawn the same way with every pair of blend
// factors, give the same target to the bit; three frames, so that scaled copies are made and used.
TEST_P(TrimmedDrawing, GivesExactlyThePixelsOfTheWholePicture) {
    const DrawCase& c = GetParam();
    const Texture whole = blob(24, 20, {6, 5, 11, 9});
    const Texture trim = trimmed(copyOf(whole));
    // Without this the test could pass by comparing two untrimmed pictures. The box {6, 5, 11, 9}
    // should leave {5, 4, 13, 11}.
    ASSERT_NE(trim.trim(), (Area{0, 0, 24, 20}));
    const BlendFactor factors[] = {BlendFactor::Zero,     BlendFactor::One,
                                   BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
                                   BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha};
    for (const BlendFactor src : factors) {
        for (const BlendFactor dst : factors) {
            // With some pairs, such as One and Zero, a transparent source pixel changes the target
            // too, so the trimmed draw cannot simply leave out its margin.
            const BlendFunc blend{src, dst};
            Texture a(64, 64), b(64, 64);
            for (int frame = 0; frame < 3; ++frame) {
                for (auto [target, shown] : {std::pair{&a, &whole}, std::pair{&b, &trim}}) {
                    Canvas canvas(*target);
                    canvas.clear({0, 0, 0, 0});
                    // Laid down after the clear, which would wipe it, and again in each frame, so
                    // that no frame builds on the one before.
                    paintPattern(canvas.target());  // beneath the draw, for the factors that read it
                    if (c.tinted) {
                        canvas.drawTinted(*shown, c.toTarget, {0.8f, 0.5f, 1.0f, 0.7f}, blend);
                    } else {
                        canvas.drawTexture(*shown, c.toTarget, 0.9f, blend, c.region);
                    }
                }
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        // ASSERT ends the test at the first differing pixel, so the message names
                        // one place, not thousands.
                        ASSERT_EQ(a.wordAt(x, y), b.wordAt(x, y))
                            << "blend " << int(src) << "," << int(dst) << " frame " << frame << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// The first four numbers are the rotation times the scale, the last two the shift: the picture
// turns about its own origin, which lands on `at`.
Affine turned(float degrees, float scale, Vec2 at) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r) * scale, -std::sin(r) * scale, std::sin(r) * scale, std::cos(r) * scale, at.x, at.y};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Placements, TrimmedDrawing,
    ::testing::Values(DrawCase{"unscaled", Affine::translation(10, 12), {}, false},
                      DrawCase{"unscaled at a fraction", Affine::translation(10.4f, 12.6f), {}, false},
                      DrawCase{"scaled up", {2.3f, 0, 0, 1.7f, 3.3f, 4.6f}, {}, false},
                      DrawCase{"scaled down", {0.55f, 0, 0, 0.8f, 20.2f, 9.7f}, {}, false},
                      DrawCase{"flipped", {-1.6f, 0, 0, -1.2f, 50.5f, 40.2f}, {}, false},
                      DrawCase{"rotated", turned(33, 1.3f, {30, 5}), {}, false},
                      DrawCase{"a region across the margin, scaled", {1.5f, 0, 0, 1.5f, 8, 8}, Rect{{4, 2}, {12, 11}},
                               false},
                      DrawCase{"a region of margin only", Affine::translation(5, 5), Rect{{0, 0}, {5, 4}}, false},
                      DrawCase{"tinted, scaled", {1.4f, 0, 0, 2.1f, 6, 3}, {}, true}));
// clang-format on

// --- in the scene ------------------------------------------------------------------

class TrimmedSprites : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        writePng(blob(40, 30, {15, 10, 10, 8}), folder.path() / "margins.png");
        writePng(blob(40, 30, {0, 0, 40, 30}), folder.path() / "full.png");
        writePng(Texture(40, 30), folder.path() / "clear.png");
        director().files().setRoot(folder.path());
    }
    testing::TempFolder folder;
};

// A button 40 × 30 at (100, 100), scaled 2: it spans 60…140 × 70…130 whatever its
// picture shows, and so does its node line.
TEST_F(TrimmedSprites, KeepTheirSizeTheirBoxAndTheirTouchArea) {
    // Built in memory and never trimmed. It stands in for all three files, since the node line
    // must not depend on which pixels are painted.
    const auto whole = std::make_shared<const Texture>(blob(40, 30, {15, 10, 10, 8}));
    struct Touch {
        const char* what;
        Vec2 at;
        bool hits;
    };
    // The points lie one unit inside the corners (60, 70) and (140, 130), or one beyond the right
    // edge at 140, so a touch area shrunk to the paint would miss the margin ones.
    const Touch touches[] = {{"the margin's corner", {61, 71}, true},  {"the margin beside the paint", {80, 100}, true},
                             {"the painted middle", {100, 100}, true}, {"the margin's far edge", {139, 129}, true},
                             {"just outside", {141, 100}, false},      {"far outside", {10, 10}, false}};
    for (const char* file : {"margins.png", "full.png", "clear.png"}) {
        SCOPED_TRACE(file);
        auto* button = scene().addChild(ui::Button::create(file));
        button->setPosition(100, 100);
        button->setScale(2);
        button->setTouchEnabled(true);
        EXPECT_EQ(button->contentSize().width, 40);
        EXPECT_EQ(button->contentSize().height, 30);
        for (const Touch& t : touches) EXPECT_EQ(button->hitTest(t.at), t.hits) << t.what;

        auto* sprite = scene().addChild(Sprite::create(file));
        sprite->setPosition(100, 100);
        sprite->setScale(2);
        auto* reference = scene().addChild(Sprite::create(file));
        // The same file name goes with the whole picture, so the two node lines can differ only
        // through the picture itself.
        reference->setTexture(whole, file);
        reference->setPosition(100, 100);
        reference->setScale(2);
        EXPECT_EQ(describeNode(*sprite, 1), describeNode(*reference, 1));
        button->removeFromParent();
        sprite->removeFromParent();
        reference->removeFromParent();
    }
    // A picture that fails to load leaves a log line, so this also shows that all three files were
    // read.
    EXPECT_TRUE(logLines.empty());
}

// What a node paints is what damage tracking marks and drawing skips when out of sight.
TEST_F(TrimmedSprites, PaintOnlyTheirKeptPixelsUnlessTheBlendClearsUnderTransparentOnes) {
    // The ring starts at row 9 from the top and is 10 high; counted from the bottom of 30 that is
    // 30 - 19 = 11.
    const Rect kept{{14, 11}, {12, 10}};  // the painted 10 × 8 and its ring, y up
    const Rect whole{{0, 0}, {40, 30}};
    auto* sprite = scene().addChild(Sprite::create("margins.png"));
    EXPECT_EQ(sprite->paintedRect(), kept);
    sprite->setBlendFunc(BlendFunc::Erase);
    // Erasing with a transparent pixel leaves the target as it is, so the margin still need not be
    // painted.
    EXPECT_EQ(sprite->paintedRect(), kept);
    // One and Zero replace the target by the source, so transparent pixels write zeros and count
    // as painted.
    sprite->setBlendFunc({BlendFactor::One, BlendFactor::Zero});
    EXPECT_EQ(sprite->paintedRect(), whole) << "a copy clears the margin too";
    sprite->setTexture("full.png");
    EXPECT_EQ(sprite->paintedRect(), whole);
    EXPECT_EQ(scene().addChild(ui::Button::create("margins.png"))->paintedRect(), kept);
    EXPECT_TRUE(scene().addChild(Sprite::create("clear.png"))->paintedRect().empty());
}

TEST_F(TrimmedSprites, DrawWhatTheirPictureShows) {
    director().setFrameSize({60, 50});
    struct Case {
        const char* file;
        int shown;  // pixels that differ from the background
    };
    for (const Case& c : {Case{"margins.png", 10 * 8}, Case{"full.png", 40 * 30}, Case{"clear.png", 0}}) {
        auto* sprite = scene().addChild(Sprite::create(c.file));
        // The centre of the 60 × 50 frame: the picture covers 10…50 × 10…40, wholly in view and on
        // whole pixels, so the counts are exact.
        sprite->setPosition(30, 25);
        const Texture frame = drawFrame({0, 0, 0, 0});
        int shown = 0;
        for (int y = 0; y < 50; ++y) {
            // The background is all zeros and each painted pixel has some alpha, so nonzero means
            // shown. The ring adds nothing: margins.png gives 80, not 12 × 10.
            for (int x = 0; x < 60; ++x) shown += frame.wordAt(x, y) != 0;
        }
        EXPECT_EQ(shown, c.shown) << c.file;
        // Taken out so that the next picture is counted alone.
        sprite->removeFromParent();
    }
}

}  // namespace
}  // namespace stage
