#pragma once

#include <functional>
#include <memory>

#include "kit/ScreenKit.h"
#include "stage/render/texture.h"
#include "stage/scene/layer.h"
#include "stage/scene/sprite.h"

// The camera button of a finished look. A touch on it keeps a picture of the frame without
// the buttons, at the screen's size, in the pictures folder: the screen flashes white, the
// shutter sounds and a thumbnail flies into the corner. When the picture cannot be kept a
// sign says so and the game goes on.
class Camera {
public:
    Camera(stage::Layer& screen, const ScreenRatios& ratios);

    // Builds the button in its corner, or out of sight until shown().
    void build(bool shown);
    void show();

    // Whether a child of the screen belongs in the picture; everything else is left out.
    std::function<bool(const stage::Node&)> inPicture;

    // Tests a touch that begins against the button.
    void touchBegan(stage::Vec2 location);

    stage::Sprite* cameraButton = nullptr;

private:
    void takePicture();
    void flash();
    void flyIntoTheCorner(std::shared_ptr<const stage::Texture> picture);
    void signNotKept();

    stage::Layer& screen_;
    ScreenRatios ratios_;
};
