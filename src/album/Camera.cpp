#include "album/Camera.h"

#include <variant>
#include <vector>

#include "album/AlbumFolder.h"
#include "kit/GameState.h"
#include "kit/SettingsBar.h"
#include "kit/SpritePlacement.h"
#include "platform/AudioService.h"

using namespace stage;

namespace {

// The top-left corner is free on dress-up's final view and in the photo studio at every
// screen size: the bar and the more button keep to the right, the lists end lower down.
constexpr Vec2 Corner{95, 935};
constexpr Vec2 OutOfSight{11095, 935};
constexpr Vec2 ThumbnailRest{225, 905};  // beside the camera, not over it
constexpr float ThumbnailScale = 0.18f;
// Above everything the screens build.
constexpr int OverlayZ = 500;

void removeWhenDone(Node* node, TimedPtr action) {
    node->runAction(Sequence::create(std::move(action), CallFunc::create([node] { node->removeFromParent(); })));
}

}  // namespace

Camera::Camera(Layer& screen, const ScreenRatios& ratios) : screen_(screen), ratios_(ratios) {}

void Camera::build(bool shown) {
    cameraButton =
        place(screen_, ratios_, {"camera_btn.png", "cameraButton", Fit::Uniform, shown ? Corner : OutOfSight, 28});
}

void Camera::show() { cameraButton->setPosition(ratios_.at(Corner.x, Corner.y)); }

void Camera::touchBegan(Vec2 location) {
    if (!touched(cameraButton, location)) return;
    cameraButton->runAction(pressPulse(ratios_.uniform()));
    SettingsBar::TapSound();
    takePicture();
}

void Camera::takePicture() {
    std::vector<Node*> leftOut;
    for (const auto& child : screen_.children()) {
        if (!inPicture || !inPicture(*child)) leftOut.push_back(child.get());
    }
    auto picture = std::make_shared<const Texture>(director().snapshot(leftOut));
    if (MUSIC == 1) AudioService::playSound("Shutter.mp3", false);
    flash();
    if (std::holds_alternative<std::filesystem::path>(keepPicture(*picture))) {
        flyIntoTheCorner(std::move(picture));
    } else {
        signNotKept();
    }
}

void Camera::flash() {
    Sprite* white = addSprite(screen_, "camera_flash.png", "cameraFlash", OverlayZ + 1);
    const Size size = white->contentSize();
    if (size.width > 0 && size.height > 0) {
        white->setScale(ratios_.visibleSize.width / size.width, ratios_.visibleSize.height / size.height);
    }
    white->setPosition(ratios_.centre());
    removeWhenDone(white, FadeTo::create(0.35, 0));
}

void Camera::flyIntoTheCorner(std::shared_ptr<const Texture> picture) {
    // The picture is the screen's size: at scale 1 in the centre it covers the screen exactly.
    Sprite* thumbnail = screen_.addChild(Sprite::create(std::move(picture), "photo"), OverlayZ);
    thumbnail->setName("photoThumbnail");
    thumbnail->setPosition(ratios_.centre());
    removeWhenDone(thumbnail,
                   Sequence::create(Spawn::create(MoveTo::create(0.5, ratios_.at(ThumbnailRest.x, ThumbnailRest.y)),
                                                  ScaleTo::create(0.5, ThumbnailScale)),
                                    DelayTime::create(0.8), FadeTo::create(0.3, 0)));
}

void Camera::signNotKept() {
    // One sign at a time, however often the child tries.
    if (Node* shown = screen_.findByName("cameraSign")) shown->removeFromParent();
    Sprite* sign = place(screen_, ratios_, {"camera_sign.png", "cameraSign", Fit::Uniform, {384, 512}, OverlayZ});
    const float u = ratios_.uniform();
    sign->setScale(0);
    removeWhenDone(sign, Sequence::create(EaseBackOut::create(ScaleTo::create(0.3, u)), DelayTime::create(2.5),
                                          FadeTo::create(0.4, 0)));
}
