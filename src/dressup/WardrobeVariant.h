#pragma once

#include <memory>

#include "kit/SettingsBar.h"
#include "stage/scene/scene.h"

// Where the dress-up screen and the photo studio, built from the same code, differ.
struct WardrobeVariant {
    const char* background;  // the first picture behind the girl
    bool moreButtonFirst;    // built right after the corner, not last
    bool toolsGrow;          // tools that never grow have no size: no wardrobe
    bool cameraFromStart;    // else the camera comes with the final view
    SettingsBarLayout bar;
    std::unique_ptr<stage::Scene> (*createScene)();  // what the refresh button opens
};
