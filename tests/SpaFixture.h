#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "spa/SpaView.h"
#include "stage/base/color.h"
#include "stage/render/texture.h"
#include "stage/scene/sprite.h"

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

    // One phase of a finger (0 is the current touch of the driver's `down`, `move` and `up`).
    void down(stage::Vec2 at, int finger = 0);
    void move(stage::Vec2 at, int finger = 0);
    void up(stage::Vec2 at, int finger = 0);
    // Puts a finger on a tool picture where it stands now.
    void pickUp(std::string_view picture, int finger = 0);
    void moveTimes(stage::Vec2 at, int times);
    // Picks the picture up, moves through the points, lets go and waits for the glide back.
    void stroke(std::string_view picture, std::initializer_list<stage::Vec2> points);
    // As stroke(), but it returns as the tool starts gliding back.
    void letGoAfter(std::string_view picture, std::initializer_list<stage::Vec2> points);

    // Snips the first `count` stray hairs in the order the cutter tests them, each falling away;
    // from the fourteenth snip on, hairs a brush hid no longer come back.
    void snipHairs(int count);
    // Puts a node at a design point at once, its actions ended.
    void putAt(std::string_view name, stage::Vec2 design);

    [[nodiscard]] stage::Vec2 designPosition(std::string_view name) const;
    void expectAt(std::string_view name, stage::Vec2 design) const;
    [[nodiscard]] int opacity(std::string_view name) const { return node(name).opacity(); }
    [[nodiscard]] bool buttonShown(int n) const { return node(indexed("toolButtons", n)).isVisible(); }

    [[nodiscard]] stage::Sprite& sprite(std::string_view name) const { return nodeAs<stage::Sprite>(name); }
    [[nodiscard]] static std::string describe(stage::Color4B colour);
};

// The stray hairs in the order the cutter tests them.
inline constexpr const char* HairNames[] = {"hairUp[1]",        "hairUp[2]",       "hairUp[3]",    "hairUp[4]",
                                            "hairDown[1]",      "hairDown[2]",     "hairDown[3]",  "extraLeft[1]",
                                            "extraLeft[2]",     "extraLeft[3]",    "extraLeft[4]", "extraLeftDown[1]",
                                            "extraLeftDown[2]", "extraLeftDown[3]"};
// Where the cutter's tips are for a touch: left of and above the finger.
[[nodiscard]] inline stage::Vec2 cutterTouchFor(stage::Vec2 dot) { return {dot.x + 100, dot.y - 25}; }

// "768x1024", for tests run on several screen sizes.
[[nodiscard]] std::string spaScreenName(const ::testing::TestParamInfo<stage::Size>& info);
