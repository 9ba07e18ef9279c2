#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/director/application.h"
#include "stage/director/frame_composer.h"
#include "stage/host/script.h"

namespace stage {

// Carries out script commands against the running game, one 1/60 s frame at a time,
// and prints events as "[seconds] event" lines. The headless host and the game's
// tests both play through it.
class ScriptPlayer {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    // Script points are on the design grid, scaled to the visible size.
    ScriptPlayer(Application& app, std::ostream& out, Size designSize)
        : app_(app), out_(out), designSize_(designSize) {}

    // What the `state` command prints after "state ".
    std::function<std::string()> stateReporter;
    // Composes every frame's damage, as a window would; `frames` counts what it composed.
    bool composeEveryFrame = false;
    // Composes every frame from scratch as well and compares the two (implies composing).
    bool checkDamage = false;
    // Completes the background work a touch began before the touch's frame, waiting for it:
    // what it reports (the camera's `photo` line) is printed with the touch, as the driver
    // always printed it, and no job is still running at the next touch.
    bool completeWorkAtTouch = false;
    // What a frame cost the processor, in seconds: the touch that began it (its handlers),
    // the director's logic (timers, actions, scene changes, decoding) and the composing. The
    // waiting for background work that this player does to repeat exactly is left out: a
    // window completes the work as it finishes and never waits.
    struct FrameTiming {
        unsigned long frame = 0;
        double seconds = 0;  // the frame's time, as lines are stamped
        double touch = 0;
        double logic = 0;
        double compose = 0;
        std::string scene;  // the screen shown (during a fade, the one coming)
    };
    // Set, every frame is timed and handed to it.
    std::function<void(const FrameTiming&)> frameTimed;
    // "damage-mismatch frame=N box=X,Y,W,H" for the first frame whose damage missed a
    // change (the box, in screen pixels from the lower-left corner, around what differs).
    [[nodiscard]] const std::string& damageMismatch() const { return mismatch_; }

    // Runs a command; returns an error message for one that cannot be carried out.
    std::string run(const script::Command& command);
    // Parses and runs one line; returns the error, if any.
    std::string runLine(std::string_view line);
    void print(std::string_view event);
    [[nodiscard]] double seconds() const { return static_cast<double>(frames_) * FrameSeconds; }

private:
    void frame();
    [[nodiscard]] Vec2 toScreen(Vec2 design) const;
    // Finger 0 is the current touch of down, move and up.
    void down(Vec2 p, int finger = 0);
    void move(Vec2 p, int finger = 0);
    void up(Vec2 p, int finger = 0);
    // The frame that follows a touch.
    void touched();
    void drag(Vec2 from, Vec2 to, int steps);
    void path(const std::vector<Vec2>& points, int steps);
    [[nodiscard]] std::optional<Vec2> nodeCentre(const std::string& name) const;
    std::string shot(const std::string& file);
    void printTree(const class Node& node, int depth, const std::string& only);
    void compareWithWholeFrame();
    using Clock = std::chrono::steady_clock;
    // Frame timing: the touch's clock starts as the touch is handed to the game.
    void startTouch();
    // Runs `wait` with the clocks held.
    void untimed(const std::function<void()>& wait);
    void reportTiming(Clock::duration touch, Clock::duration logic, Clock::duration compose);

    Application& app_;
    std::ostream& out_;
    Size designSize_;
    unsigned long frames_ = 0;
    FrameComposer composer_;
    Texture wholeFrame_;
    std::string mismatch_;
    // Since the last `frames`.
    unsigned long framesRun_ = 0, framesComposed_ = 0;
    std::int64_t pixelsComposed_ = 0;
    std::uint64_t decodedBefore_ = 0;  // the texture cache's count at the last `frames`
    std::optional<Clock::time_point> touchStart_;
    Clock::duration waited_{};  // within the touch or the logic being timed
};

}  // namespace stage
