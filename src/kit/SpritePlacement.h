#pragma once

#include <string>
#include <string_view>

#include "kit/ScreenKit.h"
#include "stage/scene/node.h"
#include "stage/scene/sprite.h"

// How a sprite is scaled onto the screen.
enum class Fit {
    FullScreen,  // stretched over the whole screen by the two ratios, centred
    Ratios,      // SCALE_RATIO_X by SCALE_RATIO_Y (each times `factor`), at its design point
    Uniform,     // the uniform scale (times `factor`), at its design point
};

// One row of a screen's layout.
struct SpriteSpec {
    std::string_view file;
    std::string name;
    Fit fit;
    stage::Vec2 at{};  // design grid; a full-screen picture ignores it
    int z = 0;
    float factor = 1;
};

// Where the final views put what they take out of play: far below the screen.
inline constexpr stage::Vec2 OffScreen{11250, 12000};

// Adds the sprite of a layout row to the screen, named, scaled and placed.
stage::Sprite* place(stage::Node& screen, const ScreenRatios& ratios, const SpriteSpec& spec);

// Puts a node at a design point at once. A move still on its way would carry it elsewhere
// afterwards, so the node's actions end first.
void putAt(stage::Node& node, const ScreenRatios& ratios, stage::Vec2 design);
