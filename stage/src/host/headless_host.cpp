#include "stage/host/headless_host.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "host/node_line.h"
#include "stage/audio/audio_engine.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/host/script.h"
#include "stage/render/canvas.h"
#include "stage/render/png.h"

namespace stage {
namespace {

constexpr double FrameSeconds = 1.0 / 60;

// Plays one script against the running game.
class Player {
public:
    Player(Application& app, std::ostream& out) : app_(app), out_(out) {}

    void print(std::string_view event) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%.3f] ", static_cast<double>(frames_) * FrameSeconds);
        out_ << stamp << event << '\n';
    }

    // Runs a command; returns an error message for a command that cannot be carried out.
    std::string run(const script::Command& command) {
        return std::visit([this](const auto& c) { return perform(c); }, command);
    }

private:
    void frame() {
        director().mainLoop();
        ++frames_;
    }

    Vec2 toScreen(Vec2 design) const {
        const Size s = director().visibleSize();
        return {design.x * s.width / 768, design.y * s.height / 1024};
    }

    void down(Vec2 p) {
        if (director().acceptsTouches()) director().touchDispatcher().began(TouchId, p, director().activeScene());
        frame();
    }
    void move(Vec2 p) {
        director().touchDispatcher().moved(TouchId, p);
        frame();
    }
    void up(Vec2 p) {
        director().touchDispatcher().ended(TouchId, p);
        frame();
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move(from + (to - from) * t);
        }
        up(to);
    }
    // The centre of the world box of the first node of that name, in drawing order.
    std::optional<Vec2> nodeCentre(const std::string& name) const {
        Scene* scene = director().activeScene();
        const Node* node = scene ? (scene->name() == name ? scene : scene->findByName(name)) : nullptr;
        if (!node) return std::nullopt;
        return node->worldBoundingBox().center();
    }

    std::string perform(const script::Wait& c) {
        const auto count = static_cast<long>(std::llround(c.seconds / FrameSeconds));
        for (long i = 0; i < count; ++i) frame();
        return {};
    }
    std::string perform(const script::Tap& c) {
        down(toScreen(c.at));
        up(toScreen(c.at));
        return {};
    }
    std::string perform(const script::Down& c) { return down(toScreen(c.at)), std::string(); }
    std::string perform(const script::Move& c) { return move(toScreen(c.at)), std::string(); }
    std::string perform(const script::Up& c) { return up(toScreen(c.at)), std::string(); }
    std::string perform(const script::Drag& c) {
        drag(toScreen(c.from), toScreen(c.to), c.steps);
        return {};
    }
    std::string perform(const script::TapNode& c) {
        auto at = nodeCentre(c.name);
        if (!at) return "no node named '" + c.name + "'";
        down(*at);
        up(*at);
        return {};
    }
    std::string perform(const script::DragNode& c) {
        auto at = nodeCentre(c.name);
        if (!at) return "no node named '" + c.name + "'";
        drag(*at, toScreen(c.to), c.steps);
        return {};
    }
    std::string perform(const script::Background&) {
        director().touchDispatcher().cancelAll();
        app_.applicationDidEnterBackground();
        return {};
    }
    std::string perform(const script::Foreground&) {
        app_.applicationWillEnterForeground();
        return {};
    }
    std::string perform(const script::Shot& c) {
        const Size s = director().visibleSize();
        Texture frame(static_cast<int>(s.width), static_cast<int>(s.height));
        {
            Canvas canvas(frame);
            canvas.clear({0, 0, 0, 1});
            director().drawScene(canvas);
        }
        const std::filesystem::path file(c.file);
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (!writePng(frame, file)) return "cannot write '" + c.file + "'";
        print("shot " + c.file);
        return {};
    }
    std::string perform(const script::State&) {
        print("state " + (stateReporter ? stateReporter() : std::string()));
        return {};
    }
    std::string perform(const script::Tree& c) {
        if (Scene* scene = director().activeScene()) printTree(*scene, 0, c.name);
        return {};
    }
    std::string perform(const script::Blank&) { return {}; }

    void printTree(const Node& node, int depth, const std::string& only) {
        if (only.empty() || node.name() == only) print(describeNode(node, depth));
        for (const auto& child : node.children()) printTree(*child, depth + 1, only);
    }

public:
    std::function<std::string()> stateReporter;

private:
    static constexpr int TouchId = 0;
    Application& app_;
    std::ostream& out_;
    unsigned long frames_ = 0;
};

}  // namespace

HeadlessHost::HeadlessHost(HostOptions options) : options_(std::move(options)) {}

int HeadlessHost::run(Application& app, std::istream& in, std::ostream& out, std::ostream& err) {
    Director& d = director();
    d.reset();
    d.files().setRoot(options_.resources);
    d.setFrameSize(options_.size.value_or(Size{768, 1024}));
    d.setAudio(makeSilentAudioEngine());

    Player player(app, out);
    player.stateReporter = stateReporter_;
    LineSink previousLog = setLogSink([&player](std::string_view line) { player.print("log " + std::string(line)); });
    LineSink previousTrace = setTraceSink([&player](std::string_view line) { player.print(line); });

    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        err << "makeover: the game did not launch\n";
        status = 1;
    }
    std::string line;
    for (int number = 1; status != 1 && std::getline(in, line); ++number) {
        auto parsed = script::parseLine(line);
        std::string error = std::holds_alternative<std::string>(parsed)
                                ? std::get<std::string>(parsed)
                                : player.run(std::get<script::Command>(parsed));
        if (!error.empty()) {
            err << "error line " << number << ": " << error << '\n';
            status = 2;
        }
    }
    out.flush();
    d.reset();
    setLogSink(std::move(previousLog));
    setTraceSink(std::move(previousTrace));
    return status;
}

int HeadlessHost::run(Application& app) {
    if (!options_.script) return run(app, std::cin, std::cout, std::cerr);
    std::ifstream file(*options_.script);
    if (!file) {
        std::cerr << "makeover: cannot read the script '" << options_.script->string() << "'\n";
        return 2;
    }
    return run(app, file, std::cout, std::cerr);
}

}  // namespace stage
