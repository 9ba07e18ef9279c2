/*
 * Turns the spa tests' gestures into text commands for the driver's play() and reads results back
 * in design units. Higher steps rest on lower ones: stroke() uses letGoAfter(), which uses
 * pickUp(), move() and up(). Tools must be chosen with press() before they are picked up.
 */
#include "SpaFixture.h"

#include <cstdio>

#include "kit/SpritePlacement.h"

using namespace stage;

namespace {

std::string point(Vec2 at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

std::string fingerLine(int finger, const char* phase, Vec2 at) {
    return "finger " + std::to_string(finger) + " " + phase + " " + point(at);
}

// Above the buttons, inside the panel's window.
constexpr float PanelDragY = 150;
// The same margin of 60 on both sides of the 768-wide design grid.
constexpr float OnScreenFrom = 60;
constexpr float OnScreenTo = 708;

}  // namespace

std::string SpaTest::describe(Color4B c) {
    char text[48];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

SpaView& SpaTest::spa(Size size) {
    // A second spa in one test starts the game over, as the first one did.
    if (director().runningScene()) director().reset();
    return open<SpaView>(size);
}

std::string spaScreenName(const ::testing::TestParamInfo<Size>& info) {
    const auto [width, height] = info.param;
    // The casts drop the decimals that to_string would print for a float; a test name may not
    // contain a dot.
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

void SpaTest::press(const std::string& button) {
    for (int drags = 0; drags < 12; ++drags) {
        const float x = toDesign(node(button).worldBoundingBox().center()).x;
        if (x >= OnScreenFrom && x <= OnScreenTo) break;
        // A button at x 900 is past 708, so the finger goes from 384 to -216 and pulls the panel
        // left. After twelve drags the tap is made wherever the button is.
        const float by = x > OnScreenTo ? -600.0f : 600.0f;
        play("drag 384 " + std::to_string(PanelDragY) + " " + std::to_string(384 + by) + " " +
             std::to_string(PanelDragY) + " 12\nwait 0.5");
    }
    tapNode(button);
}

void SpaTest::down(Vec2 at, int finger) { play(fingerLine(finger, "down", at)); }

void SpaTest::move(Vec2 at, int finger) { play(fingerLine(finger, "move", at)); }

void SpaTest::up(Vec2 at, int finger) { play(fingerLine(finger, "up", at)); }

void SpaTest::pickUp(std::string_view picture, int finger) { down(designPosition(picture), finger); }

void SpaTest::moveTimes(Vec2 at, int times) {
    for (int i = 0; i < times; ++i) move(at);
}

void SpaTest::stroke(std::string_view picture, std::initializer_list<Vec2> points) {
    letGoAfter(picture, points);
    wait(0.8);
}

void SpaTest::letGoAfter(std::string_view picture, std::initializer_list<Vec2> points) {
    pickUp(picture);
    // With no points given, the finger lifts where it came down.
    Vec2 last = designPosition(picture);
    for (Vec2 p : points) {
        move(p);
        last = p;
    }
    up(last);
}

void SpaTest::snipHairs(int count) {
    pressButton(16);
    pickUp("cutterTool");
    for (int n = 0; n < count; ++n) {
        // HairNames has 14 entries, so count must not exceed 14. The touch is offset so that the
        // tips, not the finger, meet the hair.
        move(cutterTouchFor(designPosition(HairNames[n])));
        wait(1.1);
    }
    up(designPosition("cutterTool"));
    wait(0.8);
}

// The leading :: is needed; a plain putAt would find this member instead of the free function.
void SpaTest::putAt(std::string_view name, Vec2 design) { ::putAt(node(name), ScreenRatios::current(), design); }

Vec2 SpaTest::designPosition(std::string_view name) const { return toDesign(node(name).position()); }

void SpaTest::expectAt(std::string_view name, Vec2 design) const {
    const Vec2 at = designPosition(name);
    EXPECT_NEAR(at.x, design.x, 0.5) << name;
    EXPECT_NEAR(at.y, design.y, 0.5) << name;
}
