#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "stage/action/action_manager.h"
#include "stage/audio/audio_engine.h"
#include "stage/base/file_locator.h"
#include "stage/director/view.h"
#include "stage/input/touch_dispatcher.h"
#include "stage/render/damage_region.h"
#include "stage/render/texture_cache.h"
#include "stage/scene/emitter_cache.h"
#include "stage/scene/scene.h"
#include "stage/time/background_work.h"
#include "stage/time/scheduler.h"

namespace stage {

class Canvas;
class ParticleSystem;

// Runs the scenes: one frame at a time, on its own clock. Reached through director().
class Director {
public:
    // Pictures decoded ahead for the next screen, at most about this many pixels a frame.
    static constexpr std::size_t AheadPixelsPerFrame = 1u << 17;

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- view and size ------------------------------------------------------------
    [[nodiscard]] View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    // Set by the host: the drawable size in pixels, which is the visible size.
    void setFrameSize(Size size);
    [[nodiscard]] Size visibleSize() const { return frameSize_; }
    [[nodiscard]] Vec2 visibleOrigin() const { return {}; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    [[nodiscard]] bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    [[nodiscard]] double animationInterval() const { return interval_; }
    // Stopping freezes every timer, action and transition until animation starts again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }

    // --- scenes -------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect between frames, so a scene may replace itself from its own callbacks.
    // A TransitionFade given here fades from the running scene to its destination.
    void replaceScene(std::unique_ptr<Scene> scene);
    // How many scenes have been given to run or to replace the running one, ever.
    [[nodiscard]] unsigned long scenesAsked() const { return scenesAsked_; }
    // What is on stage: the running scene, or a transition while one lasts.
    [[nodiscard]] Scene* runningScene() const { return running_.get(); }
    // The scene the player works with: during a transition, its destination.
    [[nodiscard]] Scene* activeScene() const;

    // --- the frame ----------------------------------------------------------------
    // One main-loop step: the background work that is done completes, then timers,
    // actions, particles and a pending scene change. Nothing moves while animation is stopped.
    void mainLoop();
    // For a host that may run several game frames in one of its own to keep time (the page):
    // told as each of its frames begins, the pictures decoded ahead take at most
    // `aheadPixels` in that frame, spent by its first game frame, rather than a slice per
    // game frame, which would multiply the cost just when the machine is slow. A host that
    // never calls it decodes AheadPixelsPerFrame each game frame.
    void beginHostFrame(std::size_t aheadPixels = AheadPixelsPerFrame);
    // How many of its frames such a host has begun (0 for one that never tells), so that
    // other work done a slice at a time can keep to one slice a host frame as well.
    [[nodiscard]] unsigned long hostFrames() const { return hostFrames_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] unsigned long frames() const { return frames_; }
    // Draws what is on stage over `backdrop` into a canvas of the visible size, in layers
    // (Canvas::drawLayered).
    void drawScene(Canvas& canvas, Color4F backdrop) const;
    // What is on stage as a picture of the visible size on opaque black, as the screen shows
    // it, but with the nodes `leftOut` (and their children) not drawn.
    [[nodiscard]] Texture snapshot(std::span<Node* const> leftOut = {}) const;

    // --- damage: what has to be composed again -------------------------------------
    // Marks a box in world coordinates (screen pixels, y up) as changed on screen.
    void damage(const Rect& worldBox);
    void damageEverything();
    [[nodiscard]] const DamageRegion& damageRegion() const { return damage_; }
    // Hands over what changed since the last call (in the frame's rows) and starts afresh.
    [[nodiscard]] DamageRegion takeDamage();
    // Whether frames would change nothing until the next timer is due: no action, emitting
    // particle system or live particle, transition, held touch or background work, and no
    // damage waits.
    [[nodiscard]] bool isIdle() const;
    // The game time at which the next timer is due; infinite when none is pending.
    [[nodiscard]] double nextTimerDue() const;

    // Drawing into render textures happens at once, so there is never anything
    // queued; screens still call this before they stamp, as on engines that batch.
    void flushRenderer() {}

    // --- services -----------------------------------------------------------------
    [[nodiscard]] FileLocator& files() { return files_; }
    [[nodiscard]] TextureCache& textureCache() { return textures_; }
    void purgeUnusedTextures() { textures_.removeUnusedTextures(); }
    [[nodiscard]] EmitterCache& emitters() { return emitters_; }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return actions_; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() { return touches_; }
    [[nodiscard]] BackgroundWork& backgroundWork() { return work_; }
    [[nodiscard]] AudioEngine& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioEngine> audio);
    // Whether touches reach the scene now (not during a transition).
    [[nodiscard]] bool acceptsTouches() const;

    void addParticleSystem(ParticleSystem& system);
    void removeParticleSystem(const ParticleSystem& system);

    // --- the player's pictures (host configuration) ---------------------------------
    // Where the pictures the player keeps go; empty when the host has nowhere to keep them.
    void setPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }
    [[nodiscard]] const std::filesystem::path& picturesFolder() const { return picturesFolder_; }
    // The local date and time pictures are named by. Unless the host gives a clock, the
    // calendar starts at 2000-01-01 00:00:00 and runs with the frame clock, so runs repeat.
    void setCalendar(std::function<std::tm()> calendar) { calendar_ = std::move(calendar); }
    [[nodiscard]] std::tm calendarTime() const;
    // Told by the game of every picture it has written into the folder: the driver prints
    // "photo FILE", and a host that keeps pictures elsewhere too (the browser) hears of it.
    void pictureKept(const std::filesystem::path& file) const;
    // Told likewise of a picture the game has deleted: the driver prints "photo-removed FILE".
    void pictureRemoved(const std::filesystem::path& file) const;
    // Hears of every picture kept or deleted; `kept` says which.
    using PictureListener = std::function<void(const std::filesystem::path& file, bool kept)>;
    void setPictureListener(PictureListener listener) { pictureListener_ = std::move(listener); }

    // Ends every scene and forgets all state, as at process start (hosts and tests).
    void reset();

private:
    void applyPendingScene();
    void changeScene();
    void releaseUnusedPictures();
    void endTransitionIfDone();
    void traceSceneChange(Scene& scene, float fade) const;
    [[nodiscard]] PixelRect frameRows() const;

    // Services first: scenes are destroyed before them.
    FileLocator files_;
    TextureCache textures_{files_};
    EmitterCache emitters_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    std::unique_ptr<AudioEngine> audio_;
    std::vector<ParticleSystem*> particles_;
    BackgroundWork work_;

    std::unique_ptr<View> view_;
    Size frameSize_;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    double time_ = 0;
    unsigned long frames_ = 0;
    unsigned long scenesAsked_ = 0;
    bool hostPacesAhead_ = false;
    unsigned long hostFrames_ = 0;
    std::size_t aheadPixelsLeft_ = 0;
    DamageRegion damage_;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;

    std::filesystem::path picturesFolder_;
    std::function<std::tm()> calendar_;
    PictureListener pictureListener_;
};

[[nodiscard]] Director& director();

}  // namespace stage
