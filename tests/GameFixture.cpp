/*
 * Drives the game for the tests: waits, taps and frames become script lines that go through play()
 * to one ScriptPlayer, while the log and trace sinks collect their lines in logs and events.
 * SetUp() resets the global state and diverts the sinks, launch() then creates the player, and
 * only after that can play() and the helpers built on it work. Lookups such as node() ask the
 * director for the active scene on each call, so they follow scene changes.
 */
#include "GameFixture.h"

#include <random>

#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/render/canvas.h"

using namespace stage;

const ScreenRow* screenRowNamed(std::string_view name) {
    for (const ScreenRow& row : screenRows()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

void GameTest::SetUp() {
    resetGameState();
    director().reset();
    // The sinks capture this object, so the previous ones are kept and TearDown() puts them back
    // before the test object is gone.
    previousLog_ = setLogSink([this](std::string_view line) { logs.emplace_back(line); });
    previousTrace_ = setTraceSink([this](std::string_view line) { events.emplace_back(line); });
    // Only picks a name; the random number keeps tests that run side by side out of each other's
    // folder.
    pictures = std::filesystem::temp_directory_path() / ("makeover-pictures-" + std::to_string(std::random_device{}()));
}

void GameTest::TearDown() {
    // Done while the sinks are still diverted, so lines written during the reset stay out of the
    // previous sinks.
    director().reset();
    std::error_code ec;
    // With the error_code form, a folder that cannot be removed does not throw out of the
    // teardown.
    std::filesystem::remove_all(pictures, ec);
    setLogSink(std::move(previousLog_));
    setTraceSink(std::move(previousTrace_));
}

void GameTest::launch(Size size) {
    // The root, the size and the player's options have to be in place before
    // applicationDidFinishLaunching(), which brings up the first screen.
    director().files().setRoot(resourceRoot);
    director().setFrameSize(size);
    player_ = std::make_unique<ScriptPlayer>(app, output, DesignGrid);
    player_->stateReporter = describeGameState;
    player_->checkDamage = checkDamage;
    player_->completeWorkAtTouch = completeWorkAtTouch;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
}

namespace {

// Calls f for each line, without its newline. With no newline left, find() gives npos, min() turns
// that into the size, and start = size + 1 ends the loop. "a\nb" gives "a" and "b"; "a\n" gives
// "a" and an empty line.
template <class F>
void forEachLine(std::string_view lines, F&& f) {
    std::size_t start = 0;
    while (start <= lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        f(lines.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void GameTest::play(std::string_view lines) {
    ASSERT_TRUE(player_) << "launch the game first";
    forEachLine(lines, [this](std::string_view line) {
        const std::string error = player_->runLine(line);
        EXPECT_EQ(error, "") << "in the line '" << line << "'";
    });
    // The flag keeps one mismatch from being reported again by every later play().
    if (!player_->damageMismatch().empty() && !mismatchReported_) {
        ADD_FAILURE() << player_->damageMismatch();
        mismatchReported_ = true;
    }
}

int GameTest::playLeniently(std::string_view lines) {
    EXPECT_TRUE(player_) << "launch the game first";
    int misses = 0;
    if (player_) forEachLine(lines, [&](std::string_view line) { misses += !player_->runLine(line).empty(); });
    return misses;
}

void GameTest::frames(int n) {
    // Slightly more than 1/60 s, so rounding does not leave the step short of a frame.
    for (int i = 0; i < n; ++i) play("wait 0.0166667");
}

void GameTest::wait(double seconds) { play("wait " + std::to_string(seconds)); }

void GameTest::tap(float x, float y) { play("tap " + std::to_string(x) + " " + std::to_string(y)); }

void GameTest::tapNode(std::string_view name) { play("tapnode " + std::string(name)); }

Node* GameTest::layer() const {
    Scene* scene = director().activeScene();
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

std::string GameTest::screenName() const { return layer() ? layer()->typeName() : std::string("none"); }

// Throws after recording the failure, because there is no node a reference could be returned to.
Node& GameTest::node(std::string_view name) const {
    Scene* scene = director().activeScene();
    Node* found = scene ? scene->findByName(name) : nullptr;
    if (!found) {
        ADD_FAILURE() << "no node named '" << name << "' on " << screenName();
        throw std::runtime_error("no such node");
    }
    return *found;
}

// On a 1080x1920 screen the point (540, 960) becomes (384, 512).
Vec2 GameTest::toDesign(Vec2 screen) {
    const Size s = director().visibleSize();
    return {screen.x * DesignGrid.width / s.width, screen.y * DesignGrid.height / s.height};
}

Texture GameTest::frame() {
    const Size s = director().visibleSize();
    Texture picture(static_cast<int>(s.width), static_cast<int>(s.height));
    {
        Canvas canvas(picture);
        director().drawScene(canvas, {0, 0, 0, 1});
    }
    return picture;
}

Color4B GameTest::pixel(const Texture& picture, Vec2 design) {
    const Size s = director().visibleSize();
    const int x = static_cast<int>(design.x * s.width / DesignGrid.width);
    // Design points count y upwards and picture rows count downwards: at 768x1024, y = 1000 is row
    // 24.
    const int y = static_cast<int>(s.height - design.y * s.height / DesignGrid.height);
    return picture.pixelAt(x, y);
}

int GameTest::count(std::string_view prefix) const { return static_cast<int>(eventsStartingWith(prefix).size()); }

std::vector<std::string> GameTest::eventsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (std::string_view(e).starts_with(prefix)) out.push_back(e);
    }
    return out;
}
