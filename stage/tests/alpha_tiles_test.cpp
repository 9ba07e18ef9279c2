#include <gtest/gtest.h>

#include <cstdint>

#include "pixels.h"
#include "stage/render/canvas.h"
#include "stage/render/damage_region.h"
#include "stage/render/texture_trim.h"

namespace stage {
namespace {

using namespace stage::testing;

// pixman's OVER for one premultiplied word: source + target · (1 - source alpha), each
// product rounded as pixman rounds it.
std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t keep = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = ((d >> shift) & 0xff) * keep + 0x80;
        out |= (((s >> shift) & 0xff) + (((t >> 8) + t) >> 8)) << shift;
    }
    return out;
}

// A picture larger than a few tiles with tiles of every kind: wholly opaque ones, wholly
// transparent ones, ones with a single opaque pixel, and a translucent gradient; with a
// transparent margin on the right and at the bottom, which trimming leaves out.
Texture mixedPicture() {
    const int w = 112, h = 80;
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = 0;
            if (x >= 100 || y >= 70) {
                p = 0;
            } else if (x < 64 && y < 32) {
                p = 0xff000000u | static_cast<std::uint32_t>(x * 3) << 16 | static_cast<std::uint32_t>(y * 5);
            } else if (x >= 64 && y >= 32) {
                const auto a = static_cast<std::uint32_t>(128 + (x - 64) * 3);
                p = a << 24 | (a / 2) << 16 | (a / 3) << 8 | a / 4;
            } else if (x == 70 && y == 10) {
                p = 0xff00ff00u;
            }
            t.pixels()[y * w + x] = p;
        }
    }
    return t;
}

// A target of distinct translucent and opaque words, so that a copy, a blend and no
// change all leave different pixels.
Texture patterned(int w, int h) {
    Texture t(w, h);
    for (int i = 0; i < w * h; ++i) {
        const auto a = static_cast<std::uint32_t>(128 + (i % 128));
        t.pixels()[i] = a << 24 | (a * (i % 3) / 2) << 16 | (a * (i % 5) / 4) << 8 | a / 3;
    }
    return t;
}

// Drawn over a target, again and again (the first time plain, later by tiles), inside a
// clip and inside a frame's damage, a picture gives what blending every pixel gives.
TEST(AlphaTilesTest, APictureDrawnByTilesEqualsItBlendedWhole) {
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trimmed" : "whole");
        const Texture picture = trim ? trimmed(mixedPicture()) : mixedPicture();
        const int w = 160, h = 120, left = 30, bottom = 20;
        // Picture pixel (x, y) lands on target row y + top.
        const int top = h - bottom - picture.height();
        const PixelRect clip{40, 0, 160, 100};  // in rows: cuts off the picture's left and top
        DamageRegion damage;
        damage.add({0, 0, 90, 120});
        damage.add({100, 40, 160, 120});
        for (const bool inDamage : {false, true}) {
            SCOPED_TRACE(inDamage ? "inside a frame's damage" : "a whole frame");
            for (int pass = 0; pass < 3; ++pass) {
                SCOPED_TRACE(::testing::Message() << "drawn " << pass + 1 << " times");
                Texture target = patterned(w, h);
                const Texture before = patterned(w, h);
                const std::uint32_t background = 0xff102030u;
                {
                    Canvas canvas(target);
                    if (inDamage) {
                        canvas.keepInside(damage);
                        canvas.clear({0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1});
                    }
                    canvas.pushClip({{40, 20}, {120, 100}});
                    for (int i = 0; i <= pass; ++i) {
                        canvas.drawTexture(picture, Affine::translation(left, bottom), 1, BlendFunc::Premultiplied);
                    }
                    canvas.popClip();
                }
                for (int row = 0; row < h; ++row) {
                    for (int col = 0; col < w; ++col) {
                        const bool damaged = !inDamage || (col < 90 || (col >= 100 && row >= 40));
                        std::uint32_t expected = before.pixels()[row * w + col];
                        if (!damaged) {
                            ASSERT_EQ(target.pixels()[row * w + col], expected) << col << "," << row;
                            continue;
                        }
                        if (inDamage) expected = background;
                        const int px = col - left, py = row - top;
                        const bool drawn = clip.x0 <= col && col < clip.x1 && clip.y0 <= row && row < clip.y1 &&
                                           px >= 0 && py >= 0 && px < picture.width() && py < picture.height();
                        for (int i = 0; drawn && i <= pass; ++i) {
                            expected = over(picture.wordAt(px, py), expected);
                        }
                        ASSERT_EQ(target.pixels()[row * w + col], expected) << col << "," << row;
                    }
                }
            }
        }
    }
}

// A clear at the bottom of a layered walk: where an opaque picture is copied over it the
// colour never lands, and everywhere else it is there.
TEST(AlphaTilesTest, AClearedTargetHasItsColourWhereverNothingOpaqueWasCopied) {
    const Texture picture = trimmed(mixedPicture());
    for (int pass = 0; pass < 2; ++pass) {
        Texture target = patterned(120, 90);
        Canvas canvas(target);
        canvas.drawLayered([&] {
            canvas.clear({0, 0, 1, 1});
            if (pass == 1) canvas.drawTexture(picture, Affine::identity(), 1, BlendFunc::Premultiplied);
        });
        const Texture& shown = canvas.target();
        const int top = 90 - picture.height();
        for (int row = 0; row < 90; ++row) {
            for (int col = 0; col < 120; ++col) {
                std::uint32_t expected = 0xff0000ffu;
                if (pass == 1 && col < picture.width() && row >= top)
                    expected = over(picture.wordAt(col, row - top), expected);
                ASSERT_EQ(shown.pixels()[row * 120 + col], expected) << "pass " << pass << " at " << col << "," << row;
            }
        }
    }
}

}  // namespace
}  // namespace stage
