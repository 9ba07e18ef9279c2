/*
 * Plays script commands against the director as if a player were at the screen. A line is parsed,
 * its command picks a handler in run(), and the touch handlers turn design coordinates into screen
 * ones, feed the touch dispatcher and end in frame(). That is where the main loop runs and where
 * composing, timing and the damage check hang off it. Handlers return an empty string on success
 * and the error text otherwise; output goes through print(), stamped with the script's time.
 */
#include "stage/host/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <utility>

#include "host/node_line.h"
#include "stage/director/director.h"
#include "stage/render/png.h"

namespace stage {
namespace {

// Merges the handler lambdas of run() into one callable for std::visit. There is no catch-all
// among them, so a command type without a handler fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// "memory peak=KB current=KB", from the kernel's account of this process.
std::string memoryLine() {
    // Where this file does not exist the loop never runs and both values stay "?".
    std::ifstream status("/proc/self/status");
    std::string peak = "?", current = "?";
    for (std::string line; std::getline(status, line);) {
        // Both keys are six characters long; strtol skips the blanks after them and stops at the
        // unit, so "VmRSS:   5120 kB" gives 5120. Called after a key has matched, so the offset is
        // within the line.
        auto value = [&line] { return std::to_string(std::strtol(line.c_str() + 6, nullptr, 10)); };
        if (line.starts_with("VmHWM:")) peak = value();
        if (line.starts_with("VmRSS:")) current = value();
    }
    return "memory peak=" + peak + "KB current=" + current + "KB";
}

}  // namespace

void ScriptPlayer::print(std::string_view event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", seconds());
    out_ << stamp << event << '\n';
}

void ScriptPlayer::frame() {
    // Counted first, so what happens during the frame carries the frame's own time.
    ++frames_;
    Clock::duration touch{};
    // Taking waited_ back to zero here leaves the main loop's own waits as what is subtracted from
    // logic below.
    if (touchStart_) touch = Clock::now() - *touchStart_ - std::exchange(waited_, {});
    touchStart_.reset();
    // Waited for before the clock starts, so a window's frame, which never waits, is what is timed.
    if (frameTimed) director().backgroundWork().awaitDue();
    const Clock::time_point start = Clock::now();
    director().mainLoop();
    const Clock::time_point logicEnd = Clock::now();
    // With 20 ms elapsed and 5 ms of it spent in untimed(), logic is 15 ms.
    const Clock::duration logic = logicEnd - start - std::exchange(waited_, {});
    ++framesRun_;
    if (!composeEveryFrame && !checkDamage) {
        (void)director().takeDamage();  // nobody looks: forget it
        reportTiming(touch, logic, {});
        return;
    }
    const DamageRegion& composed = composer_.compose();
    if (!composed.empty()) {
        ++framesComposed_;
        pixelsComposed_ += composed.area();
    }
    // Reported before the comparison, whose whole-frame compose must not count as the frame's
    // cost.
    reportTiming(touch, logic, Clock::now() - logicEnd);
    // The first mismatch is kept; once it is set, no later frame is compared.
    if (checkDamage && mismatch_.empty()) compareWithWholeFrame();
}

// The earliest start since the last frame holds, until frame() consumes it.
void ScriptPlayer::startTouch() {
    if (frameTimed && !touchStart_) touchStart_ = Clock::now();
}

void ScriptPlayer::untimed(const std::function<void()>& wait) {
    const Clock::time_point start = Clock::now();
    wait();
    waited_ += Clock::now() - start;
}

void ScriptPlayer::reportTiming(Clock::duration touch, Clock::duration logic, Clock::duration compose) {
    if (!frameTimed) return;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    FrameTiming timing;
    timing.frame = frames_;
    timing.seconds = this->seconds();
    timing.touch = seconds(touch);
    timing.logic = seconds(logic);
    timing.compose = seconds(compose);
    // Named after the scene's first child when it has one, else after the scene itself; without a
    // scene the name keeps its default.
    if (Scene* scene = director().activeScene()) {
        const auto& children = scene->children();
        timing.scene = children.empty() ? scene->typeName() : children.front()->typeName();
    }
    frameTimed(timing);
}

void ScriptPlayer::compareWithWholeFrame() {
    const Texture& kept = composer_.frame();
    if (wholeFrame_.width() != kept.width() || wholeFrame_.height() != kept.height())
        wholeFrame_ = Texture(kept.width(), kept.height());
    composer_.composeWhole(wholeFrame_);
    const int w = kept.width(), h = kept.height();
    // Starts inside out, so the first differing pixel sets all four edges. Pixels 1 and 2 of row 3
    // alone give {1, 3, 3, 4}: the far edges are exclusive. Rows ascend, so y1 needs no max.
    PixelRect differs{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = kept.pixels() + static_cast<std::ptrdiff_t>(y) * w;
        const std::uint32_t* b = wholeFrame_.pixels() + static_cast<std::ptrdiff_t>(y) * w;
        if (std::equal(a, a + w, b)) continue;
        for (int x = 0; x < w; ++x) {
            if (a[x] == b[x]) continue;
            differs = {std::min(differs.x0, x), std::min(differs.y0, y), std::max(differs.x1, x + 1), y + 1};
        }
    }
    if (differs.empty()) return;
    // The box is printed with y counted from the bottom: in a frame 10 high, rows 2 to 4 have y1 =
    // 5 and print as y 5, height 3.
    mismatch_ = "damage-mismatch frame=" + std::to_string(frames_) + " box=" + std::to_string(differs.x0) + "," +
                std::to_string(h - differs.y1) + "," + std::to_string(differs.width()) + "," +
                std::to_string(differs.height());
}

// With a 960x640 design shown at 480x320, (100, 50) becomes (50, 25).
Vec2 ScriptPlayer::toScreen(Vec2 design) const {
    const Size s = director().visibleSize();
    return {design.x * s.width / designSize_.width, design.y * s.height / designSize_.height};
}

void ScriptPlayer::touched() {
    if (completeWorkAtTouch) {
        // Waiting through untimed() keeps it out of the touch's time; the drain after it is still
        // counted.
        if (frameTimed) untimed([] { director().backgroundWork().awaitAll(); });
        director().backgroundWork().drain();
    }
    frame();
}

void ScriptPlayer::down(Vec2 p, int finger) {
    startTouch();
    // A refused touch still costs its frame. Moves and ends are not gated, so a touch begun
    // earlier can finish.
    if (director().acceptsTouches()) director().touchDispatcher().began(finger, p, director().activeScene());
    touched();
}

void ScriptPlayer::move(Vec2 p, int finger) {
    startTouch();
    director().touchDispatcher().moved(finger, p);
    touched();
}

void ScriptPlayer::up(Vec2 p, int finger) {
    startTouch();
    director().touchDispatcher().ended(finger, p);
    touched();
}

// Takes steps + 2 frames. Four steps from x 0 to 100 move to 25, 50, 75 and 100, then lift at 100.
void ScriptPlayer::drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    up(to);
}

// Moves a finger without pressing or lifting it; points must not be empty.
void ScriptPlayer::path(const std::vector<Vec2>& points, int steps) {
    // Short for the move lines it stands for: the points between are whole numbers on the
    // design grid (halves to even), the given points as written.
    const auto between = [steps](float from, float to, int i) {
        // From 0 to 5 in two steps the middle is 2.5, which rounds to 2.
        const double exact = from + (static_cast<double>(to) - from) * i / steps;
        return static_cast<float>(std::nearbyint(exact));
    };
    move(toScreen(points.front()));
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        const Vec2 a = points[leg - 1], b = points[leg];
        for (int i = 1; i < steps; ++i) move(toScreen({between(a.x, b.x, i), between(a.y, b.y, i)}));
        move(toScreen(b));
    }
}

// The result is already in screen coordinates, so callers must not pass it through toScreen().
std::optional<Vec2> ScriptPlayer::nodeCentre(const std::string& name) const {
    Scene* scene = director().activeScene();
    const Node* node = scene ? (scene->name() == name ? scene : scene->findByName(name)) : nullptr;
    if (!node) return std::nullopt;
    return node->worldBoundingBox().center();
}

std::string ScriptPlayer::shot(const std::string& file) {
    const Texture frame = director().snapshot();
    const std::filesystem::path path(file);
    std::error_code ec;
    // A failure here is left to writePng, which then cannot write and yields the error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!writePng(frame, path)) return "cannot write '" + file + "'";
    print("shot " + file);
    return {};
}

// A name filters what is printed, not what is visited, so matches at any depth appear with their
// true depth.
void ScriptPlayer::printTree(const Node& node, int depth, const std::string& only) {
    if (only.empty() || node.name() == only) print(describeNode(node, depth));
    for (const auto& child : node.children()) printTree(*child, depth + 1, only);
}

std::string ScriptPlayer::runLine(std::string_view line) {
    auto parsed = script::parseLine(line);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    return run(std::get<script::Command>(parsed));
}

std::string ScriptPlayer::run(const script::Command& command) {
    const std::string none;
    auto missing = [](const std::string& name) { return "no node named '" + name + "'"; };
    const Overloaded handlers{
        [&](const script::Wait& c) {
            // Rounded, not truncated, so a quotient just below a whole number loses no frame; less
            // than half a frame runs none.
            const auto count = std::llround(c.seconds / FrameSeconds);
            for (long long i = 0; i < count; ++i) frame();
            return none;
        },
        [&](const script::Tap& c) {
            down(toScreen(c.at));
            up(toScreen(c.at));
            return none;
        },
        [&](const script::Down& c) { return down(toScreen(c.at)), none; },
        [&](const script::Move& c) { return move(toScreen(c.at)), none; },
        [&](const script::Up& c) { return up(toScreen(c.at)), none; },
        [&](const script::Drag& c) { return drag(toScreen(c.from), toScreen(c.to), c.steps), none; },
        [&](const script::TapNode& c) {
            // Looked up once: the finger lifts where it pressed, even if the node moves in
            // between.
            auto at = nodeCentre(c.name);
            if (!at) return missing(c.name);
            down(*at);
            up(*at);
            return none;
        },
        [&](const script::DragNode& c) {
            auto at = nodeCentre(c.name);
            if (!at) return missing(c.name);
            drag(*at, toScreen(c.to), c.steps);
            return none;
        },
        [&](const script::Background&) {
            // A phone going away takes the finger with it.
            director().touchDispatcher().cancelAll();
            app_.applicationDidEnterBackground();
            return none;
        },
        [&](const script::Foreground&) { return app_.applicationWillEnterForeground(), none; },
        [&](const script::Shot& c) { return shot(c.file); },
        [&](const script::State&) {
            print("state " + (stateReporter ? stateReporter() : std::string()));
            return none;
        },
        [&](const script::Tree& c) {
            if (Scene* scene = director().activeScene()) printTree(*scene, 0, c.name);
            return none;
        },
        [&](const script::Memory&) {
            print(memoryLine());
            return none;
        },
        [&](const script::Frames&) {
            print("frames count=" + std::to_string(framesRun_) + " composed=" + std::to_string(framesComposed_) +
                  " pixels=" + std::to_string(pixelsComposed_) +
                  " decoded=" + std::to_string(director().textureCache().decodedCount() - decodedBefore_));
            // The counts restart at each report. decodedCount() is a running total, so its
            // baseline moves instead: 12 now against 5 before prints 7.
            framesRun_ = framesComposed_ = 0;
            pixelsComposed_ = 0;
            decodedBefore_ = director().textureCache().decodedCount();
            return none;
        },
        [&](const script::Blank&) { return none; },
        [&](const script::Path& c) { return path(c.points, c.steps), none; },
        [&](const script::Finger& c) {
            switch (c.phase) {
                case script::Phase::Down: down(toScreen(c.at), c.finger); break;
                case script::Phase::Move: move(toScreen(c.at), c.finger); break;
                case script::Phase::Up: up(toScreen(c.at), c.finger); break;
            }
            return none;
        },
    };
    return std::visit(handlers, command);
}

}  // namespace stage
