#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../src/render/scaled_copies.h"
#include "pixels.h"
#include "stage/render/canvas.h"

namespace stage {
namespace {

using namespace stage::testing;

constexpr int Side = 96;

std::uint32_t pack(int r, int g, int b, int a) {
    const auto c = [a](int v) { return static_cast<std::uint32_t>(v * a / 255); };
    return static_cast<std::uint32_t>(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// Pictures with all three kinds of tiles: a backdrop opaque everywhere, and a disc opaque
// in the middle, soft at its edge and transparent in the corners.
struct Pictures {
    Texture backdrop{Side, Side}, disc{Side, Side}, faint{Side, Side};
    Pictures() {
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const auto i = static_cast<std::size_t>(y) * Side + x;
                backdrop.pixels()[i] = pack(x * 2, y * 2, 90, 255);
                const double d = std::hypot(x + 0.5 - Side / 2.0, y + 0.5 - Side / 2.0) / (Side / 2.0);
                const int a = static_cast<int>(std::clamp((1 - d) * 4, 0.0, 1.0) * 255);
                disc.pixels()[i] = pack(200, 40 + x, 60, a);
                faint.pixels()[i] = pack(30, 200, 250, 100);
            }
        }
        // Sorted into tiles from the first draw on, as a picture shown for a while is.
        for (const Texture* t : {&backdrop, &disc, &faint}) static_cast<void>(t->alphaTiles());
    }
};

const Affine Whole = Affine::identity();
const Affine Half{0.5f, 0, 0, 0.5f, 24, 24};

struct OcclusionCase {
    const char* what;
    std::function<void(Canvas&, const Pictures&)> draw;
};
void PrintTo(const OcclusionCase& c, std::ostream* out) { *out << c.what; }

class Occlusion : public ::testing::TestWithParam<OcclusionCase> {};

// In a layered walk a draw hidden by later ones is left out; what is left must be the
// picture that drawing each one in full gives, to the bit.
TEST_P(Occlusion, LeavesOutOnlyWhatLaterDrawsReplace) {
    const OcclusionCase& c = GetParam();
    const Pictures pictures;
    Texture each(Side, Side), layered(Side, Side);
    {
        ScaledCopies copies;
        Canvas canvas(each, copies);
        canvas.clear({0, 0, 0, 1});
        c.draw(canvas, pictures);
    }
    {
        ScaledCopies copies;
        Canvas canvas(layered, copies);
        canvas.drawLayered([&] {
            canvas.clear({0, 0, 0, 1});
            c.draw(canvas, pictures);
        });
    }
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            ASSERT_EQ(layered.wordAt(x, y), each.wordAt(x, y)) << c.what << " at " << x << "," << y;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Occlusion, ::testing::Values(
    OcclusionCase{"a picture at partial opacity lets what it covers through",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.drawTexture(p.backdrop, Half, 0.5f, BlendFunc::Premultiplied); }},
    OcclusionCase{"a tinted picture is blended through its mask",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.disc, Whole, 1, BlendFunc::Premultiplied);
            c.drawTinted(p.backdrop, Whole, {1, 0.5f, 0.2f, 0.9f}, BlendFunc::Premultiplied); }},
    OcclusionCase{"additive and erasing blends read what is below",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.drawTexture(p.disc, Whole, 1, BlendFunc::Additive);
            c.drawTexture(p.disc, Half, 1, BlendFunc::Erase); }},
    OcclusionCase{"only the opaque tiles of a picture hide, not its soft edge",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.drawTexture(p.faint, Whole, 1, BlendFunc::Premultiplied);
            c.drawTexture(p.disc, Whole, 1, BlendFunc::Premultiplied); }},
    OcclusionCase{"a draw inside a clip hides nothing beyond it, after the clip is popped too",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.disc, Whole, 1, BlendFunc::Premultiplied);
            c.pushClip({{10, 20}, {40, 30}});
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.popClip();
            c.drawTexture(p.faint, Half, 1, BlendFunc::Premultiplied); }},
    OcclusionCase{"a copy (one, zero) replaces what is below, transparent parts too",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.drawTexture(p.disc, Half, 1, {BlendFactor::One, BlendFactor::Zero});
            c.drawTexture(p.faint, Whole, 0.5f, BlendFunc::Premultiplied); }},
    OcclusionCase{"a fill hides what is below only when opaque",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.disc, Whole, 1, BlendFunc::Premultiplied);
            c.fill({1, 1, 1, 0.5f});
            c.drawTexture(p.backdrop, Half, 1, BlendFunc::Premultiplied);
            c.pushClip({{0, 0}, {30, 96}});
            c.fill({0, 0, 1, 1});
            c.popClip(); }},
    OcclusionCase{"a clear in between starts over",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            c.clear({0, 1, 0, 0.5f});
            c.drawTexture(p.disc, Half, 1, BlendFunc::Premultiplied); }},
    OcclusionCase{"a frame begun in damage hides only inside it, and so do the draws after",
        [](Canvas& c, const Pictures& p) {
            c.drawTexture(p.backdrop, Whole, 1, BlendFunc::Premultiplied);
            DamageRegion damage;
            damage.add({8, 8, 40, 60});
            damage.add({50, 30, 90, 50});
            c.keepInside(damage);
            c.clear({0.2f, 0.4f, 0.6f, 1});
            c.drawTexture(p.disc, Whole, 1, {BlendFactor::One, BlendFactor::Zero});
            c.drawTexture(p.faint, Half, 1, BlendFunc::Premultiplied); }}));
// clang-format on

// A picture drawn into itself reads what the draws before it left, though a later copy
// hides those draws where they were made; scaled, it is read as it is then, not as a copy.
TEST(OcclusionTest, APictureDrawnIntoItselfReadsTheDrawsBefore) {
    const auto red = solid(Side / 2, Side, Red);
    const auto green = solid(Side / 2, Side, Green);
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "copied");
        Texture target(Side, Side);
        Canvas canvas(target);
        // Squeezed into the right half, the red left half lands in its left half.
        const Affine intoRight = scaled ? Affine{0.5f, 0, 0, 1, Side / 2.0f, 0} : Affine::translation(Side / 2.0f, 0);
        for (int frame = 0; frame < 3; ++frame) {  // a scaled copy would be made by the second
            canvas.drawLayered([&] {
                canvas.clear({0, 0, 0, 0});
                canvas.drawTexture(*red, Whole, 1, BlendFunc::Premultiplied);
                canvas.drawTexture(target, intoRight, 1, BlendFunc::Premultiplied);
                canvas.drawTexture(*green, Whole, 1, {BlendFactor::One, BlendFactor::Zero});
            });
            EXPECT_EQ(at(target, Side / 4, Side / 2), Green);
            EXPECT_EQ(at(target, Side * 5 / 8, Side / 2), Red);
        }
    }
}

// Every call has drawn by the time it returns: the picture may change at once, and what
// was drawn from it stays.
TEST(OcclusionTest, APictureMayChangeTheMomentItsDrawReturns) {
    for (const bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "in a layered walk" : "at once");
        auto picture = solid(Side, Side, Red);
        Texture target(Side, Side);
        Canvas canvas(target);
        const auto draw = [&] { canvas.drawTexture(*picture, Whole, 1, BlendFunc::Premultiplied); };
        if (layered) {
            canvas.drawLayered(draw);
        } else {
            draw();
        }
        std::fill_n(picture->pixels(), Side * Side, 0xff00ff00u);
        picture->touch();
        picture.reset();
        EXPECT_EQ(at(target, Side / 2, Side / 2), Red);
    }
}

// A scaled copy that the copies let go of mid-frame (beyond their budget) is still drawn
// from: the walk holds what it planned to draw from.
TEST(OcclusionTest, ACopyLetGoOfMidWalkIsStillDrawn) {
    const Pictures pictures;
    const int copyBytes = 48 * 48 * 4;
    // Room for two copies: the third, made last in a frame, pushes out the first.
    ScaledCopies copies(2 * copyBytes + copyBytes / 2);
    const Texture* drawn[] = {&pictures.backdrop, &pictures.faint, &pictures.disc};
    const auto frame = [&] {
        Texture target(Side * 3, Side);
        {
            Canvas canvas(target, copies);
            canvas.drawLayered([&] {
                canvas.clear({0, 0, 0, 1});
                for (int i = 0; i < 3; ++i)
                    canvas.drawTexture(*drawn[i], Affine{0.5f, 0, 0, 0.5f, static_cast<float>(Side * i), 0}, 1,
                                       BlendFunc::Premultiplied);
            });
        }
        return target;
    };
    const Texture direct = frame();  // no copies yet: drawn directly
    const Texture copied = frame();  // the copies made, the first let go of at the third
    EXPECT_EQ(copies.bytes(), 2u * copyBytes);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side * 3; ++x) ASSERT_EQ(copied.wordAt(x, y), direct.wordAt(x, y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace stage
