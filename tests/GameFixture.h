#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppDelegate.h"
#include "kit/Navigation.h"
#include "stage/base/color.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/host/script_player.h"
#include "stage/render/texture.h"
#include "stage/scene/scene.h"

// The row of the screen of that class name ("SpaView"), as the driver's "scene" lines and
// screenName() give it; null for a name no row has.
[[nodiscard]] const ScreenRow* screenRowNamed(std::string_view name);

// The game played on the headless host: the frame clock advanced by hand, touches
// injected at design-grid points, and every audio, advertising and scene event recorded.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game as a player would, at the given screen size.
    void launch(stage::Size size = {768, 1024});
    // As launch(), with sounds decoded by the real mixer on SDL's dummy device, so a
    // broken sound file shows in the log. Only in game_sound_tests.
    void launchWithRealSound();
    // Opens a screen directly (the game launched, its first screen replaced at once).
    template <class Screen>
    Screen& open(stage::Size size = {768, 1024}) {
        launch(size);
        stage::director().replaceScene(Screen::createScene());
        frames(1);
        clearEvents();
        return screen<Screen>();
    }

    // Script lines as the headless driver takes them ("tap 384 512", "wait 1.5" …);
    // a bad line fails the test.
    void play(std::string_view lines);
    // As play(), but lines the game cannot carry out (a node that is not there) are only
    // counted: for walks through a game whose screens may look different.
    int playLeniently(std::string_view lines);
    void frames(int n);
    void wait(double seconds);
    void tap(float x, float y);
    void tapNode(std::string_view name);

    // The screen the player works with now.
    template <class Screen>
    Screen& screen() {
        auto* s = dynamic_cast<Screen*>(layer());
        EXPECT_NE(s, nullptr) << "the active screen is " << (layer() ? layer()->typeName() : "none");
        if (!s) throw std::runtime_error("wrong screen");
        return *s;
    }
    [[nodiscard]] stage::Node* layer() const;
    [[nodiscard]] std::string screenName() const;
    // The first node of that name in the active scene, in drawing order; fails the test if none.
    [[nodiscard]] stage::Node& node(std::string_view name) const;
    template <class T>
    [[nodiscard]] T& nodeAs(std::string_view name) const {
        auto* n = dynamic_cast<T*>(&node(name));
        if (!n) throw std::runtime_error("node of the wrong type");
        return *n;
    }

    // A screen point in design-grid numbers, at the current screen size.
    [[nodiscard]] static stage::Vec2 toDesign(stage::Vec2 screen);
    // The frame as the driver's `shot` composes it, and its pixel at a design-grid point.
    [[nodiscard]] static stage::Texture frame();
    [[nodiscard]] static stage::Color4B pixel(const stage::Texture& picture, stage::Vec2 design);

    // Recorded "scene …", "audio …" and "ad …" lines, and log lines, since the last clear.
    std::vector<std::string> events;
    std::vector<std::string> logs;
    void clearEvents() {
        events.clear();
        logs.clear();
    }
    [[nodiscard]] int count(std::string_view eventPrefix) const;
    [[nodiscard]] std::vector<std::string> eventsStartingWith(std::string_view prefix) const;

    AppDelegate app;
    std::ostringstream output;
    // Set before launch(): every frame is composed inside its damage and compared with the
    // frame composed whole (as the driver's --check-damage); the first mismatch fails the test.
    bool checkDamage = false;
    // Set before launch(): what a touch begins in the background is completed before the
    // touch's frame, as the headless driver does.
    bool completeWorkAtTouch = false;
    // Where launch() points the game for its pictures, sounds and font.
    std::filesystem::path resourceRoot = MAKEOVER_RESOURCE_DIR;
    // A folder of the test's own for the pictures the camera keeps, for a test to give the
    // director; made only when something is written there, and removed after the test.
    std::filesystem::path pictures;

private:
    std::unique_ptr<stage::ScriptPlayer> player_;
    bool mismatchReported_ = false;
    stage::LineSink previousLog_, previousTrace_;
};
