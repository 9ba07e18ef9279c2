#include "album/Camera.h"

#include <cassert>
#include <vector>

#include "album/Thumbnail.h"
#include "kit/GameState.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "platform/AudioService.h"
#include "stage/base/log.h"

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
// What the background work knows the camera's pictures by.
constexpr const char* Writing = "camera";

void removeWhenDone(Node* node, TimedPtr action) {
    node->runAction(Sequence::create(std::move(action), CallFunc::create([node] { node->removeFromParent(); })));
}

}  // namespace

Camera::Camera(Layer& screen, const ScreenRatios& ratios, std::function<bool(const Node&)> keeps)
    : screen_(screen), ratios_(ratios), keeps_(std::move(keeps)) {
    assert(keeps_ && "camera: the screen said nothing of what goes in the picture");
}

void Camera::build(bool shown) {
    cameraButton =
        place(screen_, ratios_, {"camera_btn.png", "cameraButton", Fit::Uniform, shown ? Corner : OutOfSight, 28});
}

void Camera::show() { cameraButton->setPosition(ratios_.at(Corner.x, Corner.y)); }

void Camera::touchBegan(Vec2 location) {
    if (!touched(cameraButton, location)) return;
    cameraButton->runAction(pressPulse(ratios_.uniform()));
    TapSound();
    takePicture();
}

void Camera::takePicture() {
    if (MUSIC == 1) AudioService::playSound("Shutter.mp3", false);
    flash();
    BackgroundWork& work = director().backgroundWork();
    if (work.running(Writing)) return;
    const std::filesystem::path& folder = director().picturesFolder();
    if (folder.empty()) {
        log("camera: this host has no folder to keep pictures in");
        notKept(false);
        return;
    }
    std::vector<Node*> leftOut;
    for (const auto& child : screen_.children()) {
        if (!keeps_(*child)) leftOut.push_back(child.get());
    }
    auto picture = std::make_shared<const Texture>(director().snapshot(leftOut));
    const Size screen = ratios_.visibleSize;
    flyIntoTheCorner(fittedCopy(*picture, {screen.width * ThumbnailScale, screen.height * ThumbnailScale}));
    work.start(Writing,
               [picture, folder, moment = momentNow(), bounds = limits,
                camera = std::weak_ptr<Camera*>(self_)]() mutable -> BackgroundWork::Completion {
                   const Keeping kept = keepPicture(*picture, folder, moment, bounds);
                   picture.reset();  // not held until the frame hears of it
                   return [kept, folder, camera] {
                       if (!kept.file.empty()) {
                           director().pictureKept(kept.file);
                           return;
                       }
                       log("camera: cannot keep the picture in '%s': %s", folder.c_str(), kept.reason.c_str());
                       if (const auto alive = camera.lock()) (*alive)->notKept(kept.full);
                   };
               });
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

void Camera::flyIntoTheCorner(std::shared_ptr<const Texture> small) {
    // The copy is the screen's size shrunk to where it comes to rest: scaled up by as much,
    // in the centre, it covers the screen exactly.
    Sprite* thumbnail = screen_.addChild(Sprite::create(std::move(small), "photo"), OverlayZ);
    thumbnail->setName("photoThumbnail");
    thumbnail->setPosition(ratios_.centre());
    thumbnail->setScale(1 / ThumbnailScale);
    removeWhenDone(thumbnail,
                   Sequence::create(Spawn::create(MoveTo::create(0.5, ratios_.at(ThumbnailRest.x, ThumbnailRest.y)),
                                                  ScaleTo::create(0.5, 1)),
                                    DelayTime::create(0.8), FadeTo::create(0.3, 0)));
}

void Camera::notKept(bool full) {
    // What flew into the corner was not kept after all.
    while (Node* thumbnail = screen_.findByName("photoThumbnail")) thumbnail->removeFromParent();
    // A grown-up needs the time to read what to do.
    if (full) {
        sign("album_full.png", 6);
    } else {
        sign("camera_sign.png", 2.5);
    }
}

void Camera::sign(const char* picture, double shown) {
    // One sign at a time, however often the child tries.
    if (Node* before = screen_.findByName("cameraSign")) before->removeFromParent();
    Sprite* sign = place(screen_, ratios_, {picture, "cameraSign", Fit::Uniform, {384, 512}, OverlayZ});
    const float u = ratios_.uniform();
    sign->setScale(0);
    removeWhenDone(sign, Sequence::create(EaseBackOut::create(ScaleTo::create(0.3, u)), DelayTime::create(shown),
                                          FadeTo::create(0.4, 0)));
}
