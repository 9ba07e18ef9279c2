#pragma once

#include <array>
#include <string>

#include "stage/base/geometry.h"

// The screens the reach tests play on: the design grid's, phones and tablets of the common
// proportions, and an odd shape nothing was drawn for.
inline constexpr std::array<stage::Size, 6> ReachScreens{
    {{768, 1024}, {1080, 1920}, {1536, 2048}, {1170, 1560}, {600, 800}, {601, 999}}};

// "768x1024": a test's name for the screen it plays on.
inline std::string sizeName(stage::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

// The names of the tests of a suite that takes a screen size alone.
struct SizeNames {
    template <class Info>
    std::string operator()(const Info& info) const {
        return sizeName(info.param);
    }
};
