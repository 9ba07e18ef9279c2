#pragma once

#include <functional>

#include "stage/base/geometry.h"

namespace stage {

// One finger (or the mouse), in screen points with y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// A one-by-one touch listener. began answers whether it claims the touch; the moves
// and the end of a claimed touch come back to it. A swallowing claimer hides the
// touch from every listener below it.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
};

}  // namespace stage
