#include "stage/director/director.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "render/scaled_copies.h"
#include "stage/base/log.h"
#include "stage/render/canvas.h"
#include "stage/scene/particle_system.h"
#include "stage/scene/transition_fade.h"

namespace stage {

Director& director() {
    static Director instance;
    return instance;
}

// The silent engine keeps audio_ from being null before setAudio() is called.
Director::Director() : audio_(makeSilentAudioEngine()) {}

// Scenes are destroyed here, before the other members, so whatever they still call on the director
// while going finds those members alive.
Director::~Director() {
    if (running_ && running_->isRunning()) running_->onExit();
    running_.reset();
    pending_.reset();
}

void Director::setFrameSize(Size size) {
    const bool changed = size != frameSize_;
    frameSize_ = size;
    textures_.showOn(size);
    if (changed) damageEverything();
}

void Director::damage(const Rect& worldBox) {
    if (worldBox.empty()) return;
    // A pixel of margin: drawing rounds edges to whole pixels.
    damage_.add(PixelRect::rowsAround(worldBox, frameSize_.height, 1).intersect(frameRows()));
}

void Director::damageEverything() { damage_.add(frameRows()); }

PixelRect Director::frameRows() const {
    return {0, 0, static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height)};
}

// Moving out leaves damage_ empty and working, at the cost of one fresh region.
DamageRegion Director::takeDamage() { return std::move(damage_); }

bool Director::isIdle() const {
    if (!animating_) return true;
    // A system that has stopped emitting and whose particles are gone changes nothing any more.
    const bool particles = std::any_of(particles_.begin(), particles_.end(), [](const ParticleSystem* p) {
        return p && (p->particleCount() > 0 || p->emitting());
    });
    return !particles && !pending_ && !dynamic_cast<TransitionFade*>(running_.get()) && !actions_.anyRunning() &&
           !touches_.anyHeld() && damage_.empty() && work_.idle();
}

// Infinity means that no timer will fall due, as while animation is stopped.
double Director::nextTimerDue() const {
    return animating_ ? scheduler_.nextDue() : std::numeric_limits<double>::infinity();
}

void Director::setAnimationInterval(double seconds) {
    assert(seconds > 0 && "director: the animation interval must be positive");
    interval_ = seconds;
}

void Director::setAudio(std::unique_ptr<AudioEngine> audio) {
    assert(audio && "director: no audio engine");
    audio_ = std::move(audio);
}

void Director::traceSceneChange(Scene& scene, float fade) const {
    Scene* content = scene.content();
    const auto& children = content->children();
    std::string line = "scene " + (children.empty() ? content->typeName() : children.front()->typeName());
    if (fade > 0) {
        char text[32];
        std::snprintf(text, sizeof text, " fade %g", static_cast<double>(fade));
        line += text;
    }
    trace(line);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    assert(scene && "director: running a null scene");
    assert(!running_ && "director: a scene is already running; use replaceScene");
    ++scenesAsked_;
    traceSceneChange(*scene, 0);
    running_ = std::move(scene);
    running_->onEnter();
    damageEverything();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    assert(scene && "director: replacing with a null scene");
    ++scenesAsked_;
    auto* fade = dynamic_cast<TransitionFade*>(scene.get());
    traceSceneChange(*scene, fade ? fade->duration() : 0);
    pending_ = std::move(scene);
}

Scene* Director::activeScene() const { return running_ ? running_->content() : nullptr; }

bool Director::acceptsTouches() const { return running_ && !dynamic_cast<TransitionFade*>(running_.get()); }

void Director::addParticleSystem(ParticleSystem& system) { particles_.push_back(&system); }

// Blanks the slot instead of erasing it, because mainLoop() may be walking the list by index at
// that moment; it erases the blanks after its walk. The const_cast only matches the element type.
void Director::removeParticleSystem(const ParticleSystem& system) {
    std::replace(particles_.begin(), particles_.end(), const_cast<ParticleSystem*>(&system),
                 static_cast<ParticleSystem*>(nullptr));
}

void Director::mainLoop() {
    work_.collect();
    if (animating_) {
        ++frames_;
        time_ += interval_;
        scheduler_.update(time_);
        actions_.update(time_);
        // Systems entering or leaving during the step are picked up next frame.
        const std::size_t count = particles_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (particles_[i]) particles_[i]->update(static_cast<float>(interval_));
        }
        std::erase(particles_, nullptr);
        if (running_) running_->step(interval_);
        endTransitionIfDone();
        // The next screen's pictures: off the frame natively, else a slice a frame.
        const std::size_t ahead = hostPacesAhead_ ? std::exchange(aheadPixelsLeft_, 0) : AheadPixelsPerFrame;
        if (ahead > 0) textures_.decodeSome(work_, ahead);
    }
    applyPendingScene();
}

void Director::beginHostFrame(std::size_t aheadPixels) {
    hostPacesAhead_ = true;
    ++hostFrames_;
    aheadPixelsLeft_ = aheadPixels;
}

// The destination is taken out before the fade is destroyed, and the fade is destroyed before
// pictures are released, so that those only it was using count as unused.
void Director::endTransitionIfDone() {
    auto* fade = dynamic_cast<TransitionFade*>(running_.get());
    if (!fade || !fade->finished()) return;
    std::unique_ptr<Scene> destination = fade->releaseDestination();
    std::unique_ptr<Scene> transition = std::move(running_);
    running_ = std::move(destination);
    transition.reset();
    releaseUnusedPictures();
    damageEverything();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    changeScene();
    // After a plain change the old scene is gone by now. A fade has been handed the old scene
    // instead, so endTransitionIfDone() releases pictures once more when it is over.
    releaseUnusedPictures();
}

void Director::releaseUnusedPictures() {
    // The scene that went is gone now; its pictures that the new one does not show go too,
    // and the scaled copies drawn into render textures and screenshots: nothing ages them
    // while no such drawing happens, and the new scene makes the ones it needs again.
    textures_.sceneChanged();
    textures_.removeUnusedTextures();
    scaledCopies().clear();
}

void Director::changeScene() {
    // A change asked for during a fade ends the fade first.
    if (auto* fade = dynamic_cast<TransitionFade*>(running_.get())) {
        running_ = fade->releaseDestination();
    }
    touches_.cancelAll();
    std::unique_ptr<Scene> outgoing = std::move(running_);
    running_ = std::move(pending_);
    if (auto* incoming = dynamic_cast<TransitionFade*>(running_.get())) {
        // Nothing changes on screen yet: a fade starts from the scene on show, and the
        // frame composer composes it afresh where it does not hold it.
        incoming->beginWith(std::move(outgoing));
        incoming->onEnter();
        return;
    }
    damageEverything();
    if (outgoing && outgoing->isRunning()) outgoing->onExit();
    outgoing.reset();
    running_->onEnter();
}

void Director::drawScene(Canvas& canvas, Color4F backdrop) const {
    canvas.drawLayered([&] {
        canvas.clear(backdrop);
        if (running_) running_->visit(canvas, Affine::identity());
    });
}

Texture Director::snapshot(std::span<Node* const> leftOut) const {
    // Hidden only while drawing, between frames, so nothing else sees the change.
    std::vector<bool> wasVisible;
    for (Node* node : leftOut) {
        wasVisible.push_back(node->isVisible());
        node->setVisible(false);
    }
    const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    Texture picture = Texture::forOverwrite(w, h, {0, 0, w, h});  // the scene's clear writes every pixel
    {
        Canvas canvas(picture);
        drawScene(canvas, {0, 0, 0, 1});
    }
    for (std::size_t i = 0; i < leftOut.size(); ++i) leftOut[i]->setVisible(wasVisible[i]);
    return picture;
}

void Director::pictureKept(const std::filesystem::path& file) const {
    trace("photo " + file.string());
    if (pictureListener_) pictureListener_(file, true);
}

void Director::pictureRemoved(const std::filesystem::path& file) const {
    trace("photo-removed " + file.string());
    if (pictureListener_) pictureListener_(file, false);
}

// Without a calendar set, the date follows the director's own clock from midnight on 1 January
// 2000: at time_ 90 it is 00:01:30. timegm and gmtime_r both work in UTC, so the machine's time
// zone has no effect.
std::tm Director::calendarTime() const {
    if (calendar_) return calendar_();
    std::tm start{};
    start.tm_year = 100;  // 2000
    start.tm_mday = 1;
    // Sums of frame times fall a hair short of whole seconds.
    const std::time_t seconds = timegm(&start) + static_cast<std::time_t>(std::floor(time_ + TimeEpsilon));
    std::tm now{};
    gmtime_r(&seconds, &now);
    return now;
}

void Director::reset() {
    // What is being written is kept and told of, while the scenes that hear of it live.
    work_.drain();
    work_.setFrameOrder(true);
    touches_.cancelAll();
    if (running_ && running_->isRunning()) running_->onExit();
    running_.reset();
    pending_.reset();
    scheduler_.clear();
    actions_.clear();
    touches_.clear();
    particles_.clear();
    textures_.clear();
    emitters_.clear();
    audio_ = makeSilentAudioEngine();
    view_.reset();
    displayStats_ = false;
    interval_ = 1.0 / 60;
    animating_ = true;
    time_ = 0;
    picturesFolder_.clear();
    calendar_ = nullptr;
    pictureListener_ = nullptr;
    frames_ = 0;
    hostPacesAhead_ = false;
    hostFrames_ = 0;
    aheadPixelsLeft_ = 0;
    damage_.clear();
    damageEverything();
}

}  // namespace stage
