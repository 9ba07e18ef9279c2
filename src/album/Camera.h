#pragma once

#include <functional>
#include <memory>

#include "album/AlbumFolder.h"
#include "kit/ScreenKit.h"
#include "stage/render/texture.h"
#include "stage/scene/layer.h"
#include "stage/scene/sprite.h"

// The camera button of a finished look. A touch on it keeps a picture of the frame without
// the buttons, at the screen's size, in the pictures folder: the screen flashes white, the
// shutter sounds and a small copy flies into the corner, while the picture is written
// beside the frame. One picture is kept at a time: a touch while one is being written
// flashes and sounds but keeps nothing more. When the picture cannot be kept a sign says
// so (when the album is full, in words for a grown-up) and the game goes on.
class Camera {
public:
    // `keeps` says whether a child of the screen belongs in the picture; everything else is
    // left out.
    Camera(stage::Layer& screen, const ScreenRatios& ratios, std::function<bool(const stage::Node&)> keeps);

    // Builds the button in its corner, or out of sight until shown().
    void build(bool shown);
    void show();

    // How much the album may hold (tests lower it).
    AlbumLimits limits;

    // Tests a touch that begins against the button.
    void touchBegan(stage::Vec2 location);

    stage::Sprite* cameraButton = nullptr;

private:
    void takePicture();
    void flash();
    void flyIntoTheCorner(std::shared_ptr<const stage::Texture> small);
    void notKept(bool full);
    void sign(const char* picture, double shown);

    stage::Layer& screen_;
    ScreenRatios ratios_;
    std::function<bool(const stage::Node&)> keeps_;
    // What a picture written beside the frame reaches when it is done, while the camera lives.
    std::shared_ptr<Camera*> self_ = std::make_shared<Camera*>(this);
};
