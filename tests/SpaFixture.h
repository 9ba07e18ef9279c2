#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "spa/SpaView.h"
#include "stage/base/color.h"
#include "stage/render/texture.h"

// The spa played as the player plays it: panel buttons pressed on screen (the panel dragged
// along to reach them), tools picked up where they wait and dragged over the face.
// Points are design-grid numbers.
class SpaTest : public GameTest {
protected:
    // A fresh spa, built directly; the game state stays as the test set it.
    SpaView& spa(stage::Size size = {768, 1024});

    // Drags the panel until the button is on screen, then taps it.
    void press(const std::string& button);
    void pressButton(int n) { press(indexed("toolButtons", n)); }

    void down(stage::Vec2 at);
    void move(stage::Vec2 at);
    void up(stage::Vec2 at);
    // Puts a finger on a tool picture where it stands now.
    void pickUp(std::string_view picture);
    void moveTimes(stage::Vec2 at, int times);
    // Picks the picture up, moves through the points, lets go and waits for the glide back.
    void stroke(std::string_view picture, std::initializer_list<stage::Vec2> points);
    // As stroke(), but it returns as the tool starts gliding back.
    void letGoAfter(std::string_view picture, std::initializer_list<stage::Vec2> points);

    [[nodiscard]] stage::Vec2 designPosition(std::string_view name) const;
    void expectAt(std::string_view name, stage::Vec2 design) const;
    [[nodiscard]] int opacity(std::string_view name) const { return node(name).opacity(); }

    [[nodiscard]] static std::string describe(stage::Color4B colour);
};

// "768x1024", for tests run on several screen sizes.
[[nodiscard]] std::string spaScreenName(const ::testing::TestParamInfo<stage::Size>& info);
