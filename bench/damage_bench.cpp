// Frames of the game's screens composed inside their damage (as the window composes them)
// beside the same frames composed whole, at 768 × 1024 and 1080 × 1920. Each benchmark
// steps the game to its next frame of the kind it measures (outside the timing) and times
// that frame's composition. Prints the medians and the damage / whole ratios at the end.
//
//   damage_bench [Google Benchmark flags]   (default: 15 interleaved repetitions, medians)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "game_launch.h"
#include "kit/ScreenKit.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/director/frame_composer.h"
#include "stage/host/script_player.h"

namespace {

using namespace stage;
using Clock = std::chrono::steady_clock;

// A finger going back and forth along a line of the design grid, one step a frame.
struct Rub {
    Vec2 from, to;
    int steps;
};

struct Scenario {
    const char* name;
    const char* target;                        // what the frames measured show
    std::vector<std::string> route;            // driver lines from launch; a rub starts with the finger down
    std::function<bool(double share)> wanted;  // of a frame's damage, as a share of the screen
    std::optional<Rub> rub;
    bool advance;  // false: the frame measured is the same, still one
};

bool anyChange(double share) { return share > 0; }

const std::vector<std::string> ToTheMap = {"wait 11.2", "tapnode playButton", "wait 12.5"};

std::vector<std::string> toActivity(int activity, int girl, std::vector<std::string> then) {
    std::vector<std::string> lines = {"wait 11.2", "tapnode playButton",
                                      "wait 11.5", "tapnode activityNames[" + std::to_string(activity) + "]",
                                      "wait 2.2",  "tapnode characterNames[" + std::to_string(girl) + "]",
                                      "wait 2.5"};
    lines.insert(lines.end(), then.begin(), then.end());
    return lines;
}

const Scenario Scenarios[] = {
    {"still", "<= 0.01", ToTheMap, [](double) { return true; }, std::nullopt, false},
    {"map-sign-pulse", "", ToTheMap, anyChange, std::nullopt, true},
    {"menu-background-swap", "<= 1.05", {"wait 12.5"}, [](double share) { return share > 0.5; }, std::nullopt, true},
    {"menu-logo-rocking",
     "",
     {"wait 12.5"},
     [](double share) { return share > 0 && share <= 0.5; },
     std::nullopt,
     true},
    {"spa-tool-drag", "<= 0.15", toActivity(1, 4, {"tapnode toolButtons[1]", "down 647 244"}), anyChange,
     Rub{{230, 230}, {540, 289}, 24}, true},
    {"makeup-rub", "<= 0.15",
     toActivity(2, 2, {"tapnode toolButtons[1]", "wait 1.1", "tapnode eyebrowCards[3]", "down 652 355"}), anyChange,
     Rub{{205, 466}, {560, 466}, 36}, true},
    {"dressup-sparkles", "", toActivity(3, 2, {"wait 3.6", "tapnode tools[0]", "wait 1.1", "tapnode dressItems[8]"}),
     anyChange, std::nullopt, true},
    {"loading-bar", "<= 0.1", {"wait 1"}, anyChange, std::nullopt, true},
};

double damagedShare() {
    const Size s = director().visibleSize();
    return static_cast<double>(director().damageRegion().area()) / (static_cast<double>(s.width) * s.height);
}

std::string screenName() {
    Scene* scene = director().activeScene();
    return scene && !scene->children().empty() ? scene->children().front()->typeName() : "";
}

// The game launched and played along the scenario's route.
class Game {
public:
    Game(const Scenario& s, Size screen) : scenario_(s), screen_(screen) {}
    ~Game() { director().reset(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Launches again and plays the route; the screen it leads to is the one measured.
    std::string open() {
        player_ = std::make_unique<ScriptPlayer>(launchGame(screen_), out_, DesignGrid);
        for (const std::string& line : scenario_.route) {
            if (std::string error = player_->runLine(line); !error.empty()) return error;
        }
        screen = screenName();
        rubStep_ = 0;
        director().damageEverything();
        composer.compose();  // the frame as it stands, before the frames measured
        return {};
    }
    // Steps to the next frame of the kind measured, on the same screen (the loading screen
    // goes on by itself: then it starts again); false when none comes.
    bool stepToWantedFrame() {
        if (screenName() != screen && !open().empty()) return false;
        return stepOnScreen();
    }

    std::string screen;
    FrameComposer composer;

private:
    bool stepOnScreen();

    const Scenario& scenario_;
    Size screen_;
    std::ostringstream out_;
    std::unique_ptr<ScriptPlayer> player_;
    int rubStep_ = 0;
};

bool Game::stepOnScreen() {
    if (!scenario_.advance) return true;
    for (int i = 0; i < 3600 && screenName() == screen; ++i) {
        if (scenario_.rub) {
            const Rub& rub = *scenario_.rub;
            const int k = rubStep_++ % (2 * rub.steps);
            const float t = static_cast<float>(k < rub.steps ? k : 2 * rub.steps - k) / static_cast<float>(rub.steps);
            const Vec2 design = rub.from + (rub.to - rub.from) * t;
            director().touchDispatcher().moved(0, {design.x * screen_.width / 768, design.y * screen_.height / 1024});
        }
        director().mainLoop();
        if (screenName() != screen) break;
        if (scenario_.wanted(damagedShare())) return true;
        (void)director().takeDamage();  // a frame of another kind: composed, but not measured
    }
    return stepToWantedFrame();
}

void composeFrames(benchmark::State& state, const Scenario& s, Size screen, bool insideDamage) {
    Game game(s, screen);
    if (const std::string error = game.open(); !error.empty()) state.SkipWithError(error.c_str());
    Texture whole(static_cast<int>(screen.width), static_cast<int>(screen.height));
    for (auto _ : state) {
        if (!game.stepToWantedFrame()) {
            state.SkipWithError("no frame of that kind");
            break;
        }
        const Clock::time_point start = Clock::now();
        if (insideDamage) {
            benchmark::DoNotOptimize(game.composer.compose().area());
        } else {
            game.composer.composeWhole(whole);
            benchmark::DoNotOptimize(whole.pixels());
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!insideDamage) (void)director().takeDamage();
    }
    state.SetLabel(game.screen);
}

// Prints the medians and the damage / whole ratios at the end.
class SummaryReporter : public MedianReporter {
protected:
    void summarize() override {
        std::printf("\nframes composed inside their damage beside the same frames composed whole: medians\n");
        std::printf("  %-22s %-9s %10s %10s %8s  %s\n", "frame", "size", "damage", "whole", "ratio", "target");
        for (const Scenario& s : Scenarios) {
            for (const BenchScreen screen : BenchScreens) {
                const std::string base = std::string(s.name) + "/" + screen.name();
                const Run* damage = median(base + "/damage");
                const Run* whole = median(base + "/whole");
                if (!damage || !whole) continue;
                std::printf("  %-22s %-9s %8.3f ms %7.3f ms %8.3f  %s\n", s.name, screen.name().c_str(),
                            seconds(*damage) * 1e3, seconds(*whole) * 1e3, seconds(*damage) / seconds(*whole),
                            s.target);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    stage::setLogSink({});
    stage::setTraceSink({});
    for (const Scenario& s : Scenarios) {
        for (const BenchScreen screen : BenchScreens) {
            for (const bool inside : {true, false}) {
                const std::string name = std::string(s.name) + "/" + screen.name() + (inside ? "/damage" : "/whole");
                benchmark::RegisterBenchmark(name.c_str(), composeFrames, s, screen.size(), inside)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    SummaryReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
