// One composed frame of each of the game's screens at 768 × 1024, the game running, each
// screen reached by playing its route of screen_routes.txt. tests/web/bench.mjs measures the
// same frames in the browser and sets these beside them.
//
// screen/… composes frame after frame, as fast as it can: the pictures stay in the
// processor's caches. screen_paced/… composes one frame each 1/60 s, as a window or a page
// does, with the rest of the interval idle: what a frame costs when its pictures have to be
// fetched again, as they are in the browser.
//
//   screen_frame_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/host/script_player.h"
#include "stage/render/canvas.h"

namespace {

using namespace stage;
using Clock = std::chrono::steady_clock;

struct Route {
    std::string screen;
    std::vector<std::string> lines;
};

std::vector<Route> readRoutes(const char* file) {
    std::vector<Route> routes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Route r;
        words >> r.screen;
        for (std::string command; std::getline(words >> std::ws, command, ';');) r.lines.push_back(command);
        routes.push_back(std::move(r));
    }
    return routes;
}

// The screen shown last, from the driver's "scene CLASS" lines.
std::string lastScene(const std::string& output) {
    const auto at = output.rfind("] scene ");
    if (at == std::string::npos) return "";
    const auto start = at + 8;
    return output.substr(start, output.find_first_of(" \n", start) - start);
}

void composeScreen(benchmark::State& state, const Route& route, bool paced) {
    resetGameState();
    Director& d = director();
    d.reset();
    d.files().setRoot(MAKEOVER_RESOURCE_DIR);
    d.setFrameSize({768, 1024});
    AppDelegate app;
    std::ostringstream out;
    ScriptPlayer player(app, out, DesignGrid);
    const LineSink previousTrace = setTraceSink([&player](std::string_view line) { player.print(line); });
    app.applicationDidFinishLaunching();
    for (const std::string& line : route.lines) {
        if (const std::string error = player.runLine(line); !error.empty()) state.SkipWithError(error.c_str());
    }
    const auto checkScreen = [&](const char* when) {
        if (lastScene(out.str()) != route.screen)
            state.SkipWithError(("the route leads to " + lastScene(out.str()) + when).c_str());
    };
    checkScreen("");

    Texture frame(768, 1024);
    const auto interval = std::chrono::microseconds(16667);
    Clock::time_point next = Clock::now();
    for (auto _ : state) {
        player.runLine("wait 0.0167");  // one frame: the screen moves on, as in a window
        const Clock::time_point start = Clock::now();
        {
            Canvas canvas(frame);
            d.drawScene(canvas, {0, 0, 0, 1});
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (paced) std::this_thread::sleep_until(next += interval);
    }
    // A screen that moves on by itself (the loading screen) must not do so while it is timed.
    checkScreen(" by the end of the frames");
    setTraceSink(previousTrace);
    d.reset();
}

}  // namespace

int main(int argc, char** argv) {
    stage::setLogSink({});
    const std::vector<Route> routes = readRoutes(MAKEOVER_SCREEN_ROUTES);
    // Both as many frames as the browser's measurement times paced: four seconds of each
    // screen, which the loading screen shows for only a few seconds more.
    for (const bool paced : {false, true}) {
        for (const Route& r : routes) {
            benchmark::RegisterBenchmark(((paced ? "screen_paced/" : "screen/") + r.screen).c_str(), composeScreen, r,
                                         paced)
                ->UseManualTime()
                ->Iterations(240)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
