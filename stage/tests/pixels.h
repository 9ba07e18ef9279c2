#pragma once

// Helpers for tests that draw and read pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "stage/base/color.h"
#include "stage/director/director.h"
#include "stage/render/canvas.h"
#include "stage/render/texture.h"

namespace stage::testing {

inline std::string describe(Color4B c) {
    return "(r " + std::to_string(c.r) + ", g " + std::to_string(c.g) + ", b " + std::to_string(c.b) + ", a " +
           std::to_string(c.a) + ")";
}

inline std::uint32_t argb(Color4B premultiplied) {
    return std::uint32_t{premultiplied.a} << 24 | std::uint32_t{premultiplied.r} << 16 |
           std::uint32_t{premultiplied.g} << 8 | premultiplied.b;
}

// A picture of one premultiplied colour.
inline std::shared_ptr<Texture> solid(int w, int h, Color4B premultiplied) {
    auto t = std::make_shared<Texture>(w, h);
    std::fill_n(t->pixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb(premultiplied));
    return t;
}

inline constexpr Color4B Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};
inline constexpr Color4B Transparent{0, 0, 0, 0};

// Reads the target at a point in its own coordinates (y up).
inline Color4B at(const Texture& t, int x, int y) { return t.pixelAt(x, t.height() - 1 - y); }

// Every channel within `tolerance` of the expectation.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    const auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << describe(actual) << " is not within " << tolerance << " of " << describe(expected);
    return ::testing::AssertionSuccess();
}

// The running scene drawn into a frame of the visible size, cleared to `background`.
inline Texture drawFrame(Color4F background = {0, 0, 0, 1}) {
    const Size s = director().visibleSize();
    Texture frame(static_cast<int>(s.width), static_cast<int>(s.height));
    {
        Canvas canvas(frame);
        director().drawScene(canvas, background);
    }
    return frame;
}

}  // namespace stage::testing
