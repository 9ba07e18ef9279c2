#pragma once

#include <string>
#include <string_view>

#include "GameFixture.h"
#include "kit/ScreenKit.h"

// The dress-up screen and the photo studio, opened on the headless host.
class WardrobeFixture : public GameTest {
protected:
    // The tools in order and the list each slides in.
    static constexpr const char* ListOfTool[] = {"dressList",    "bagList",    "necklaceList",
                                                 "braceletList", "sandalList", "hairList"};
    static constexpr stage::Vec2 ToolAt[] = {{89, 99}, {221, 101}, {575, 95}, {700, 95}, {575, 215}, {700, 215}};

    // Once every tool has grown in.
    static constexpr double AllToolsGrown = 3.6;

    [[nodiscard]] ScreenRatios ratios() const { return ScreenRatios::current(); }
    [[nodiscard]] bool isAt(std::string_view name, stage::Vec2 design) const;
    // Whether any of the node can be seen on the screen.
    [[nodiscard]] bool onScreen(std::string_view name) const;
    // Empty when there is no such node.
    [[nodiscard]] std::string pictureIfBuilt(std::string_view name) const;
    [[nodiscard]] std::string picture(std::string_view name) const { return node(name).pictureName(); }
    [[nodiscard]] int sparkles() const;
    void tapTool(int tool) { tap(ToolAt[tool].x, ToolAt[tool].y); }
    // Taps a point of the screen, given in screen points.
    void tapScreenPoint(stage::Vec2 point);
};
