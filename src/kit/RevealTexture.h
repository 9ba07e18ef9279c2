#pragma once

#include <string>
#include <vector>

#include "kit/ScreenKit.h"
#include "stage/scene/layer.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/sprite.h"

// The reveal the spa and makeup paint with: a full-screen snapshot of the face lies above
// the live face layers, and a brush that only takes away (zero, one minus source alpha)
// is stamped into it, so the layers beneath show where the player rubbed.
class RevealTexture {
public:
    // Adds the snapshot at the screen's centre (z 3) and the brush beneath everything (z -1),
    // named `textureName` and "brush".
    RevealTexture(stage::Layer& screen, const ScreenRatios& ratios, std::string textureName);

    // Redraws the snapshot from scratch: opaque black, then each node that is visible, in order.
    void snapshot(const std::vector<const stage::Node*>& nodes);
    // One stamp of the brush where it stands now.
    void stamp();

    stage::RenderTexture* texture = nullptr;
    stage::Sprite* brush = nullptr;
};
