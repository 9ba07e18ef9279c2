/*
 * Dresses the girl in each item of the six wardrobe lists, on four screen sizes, using nothing but
 * drags and taps. For each list the test taps its tool, lets the list slide in, and then for each
 * item calls scrollTo, taps the middle of the part that shows and compares the worn sprite's
 * picture. Boxes are measured in screen points, while the drag script takes design-grid numbers,
 * so toDesign stands between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ScreenSizes.h"
#include "WardrobeFixture.h"
#include "dressup/DressupView.h"
#include "kit/NumberedPictures.h"
#include "stage/director/director.h"

using namespace stage;

namespace {

// The tool is an index into both ToolAt and ListOfTool, and items are numbered from 0 up to items
// - 1.
struct WardrobeList {
    int tool;
    const char* targets;
    int items;
    const char* worn;
    const char* wornPicture;
};

constexpr WardrobeList Lists[] = {
    {0, "dressItems", 10, "dressSprite", "use_dress_%d.png"},
    {1, "bagTargets", 8, "bagSprite", "use_beg_%d.png"},
    {2, "necklaceTargets", 8, "necklaceSprite", "use_neckless_%d.png"},
    {3, "braceletTargets", 8, "braceletSprite", "use_braclate_%d.png"},
    {4, "sandalTargets", 8, "sandalSprite", "use_sendel_%d.png"},
    {5, "hairTargets", 8, "hairSprite", "use_hair_%d.png"},
};

// Every item of every list, scrolled to as a player does it (dragging the list inside its
// window) and tapped where it shows on the screen.
class WardrobeReach : public WardrobeFixture, public ::testing::WithParamInterface<Size> {
protected:
    // The part of the screen where the open list shows its items.
    [[nodiscard]] Rect window(const char* list) const {
        // Cut to the screen, because a list may reach beyond its edge, where no finger can touch
        // it.
        return node(list).worldBoundingBox().intersection(Rect{{}, director().visibleSize()});
    }

    [[nodiscard]] Rect shown(const char* list, const std::string& item) const {
        return node(item).worldBoundingBox().intersection(window(list));
    }

    // Drags the list, a bit at a time, until the item's middle is level with the window's.
    void scrollTo(const char* list, const std::string& item) {
        for (int drags = 0; drags < 12; ++drags) {
            const Rect view = window(list);
            // Positive when the item lies below the middle, as y grows upwards, so the drag has to
            // go up by this much.
            const float gap = view.center().y - node(item).worldBoundingBox().center().y;
            if (std::abs(gap) < 2) return;
            // Half the drag lies on either side of the middle, so it stays inside the window. In a
            // window 500 high, a gap of -300 becomes -200: from 100 above the middle to 100 below
            // it.
            const float by = std::clamp(gap, -0.4f * view.size.height, 0.4f * view.size.height);
            const Vec2 from = toDesign({view.center().x, view.center().y - by / 2});
            const Vec2 to = toDesign({view.center().x, view.center().y + by / 2});
            const float before = node(item).worldBoundingBox().center().y;
            play("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
                 std::to_string(to.y) + " 10\nwait 0.6");
            // The first and last items may never reach the middle; the caller then taps whatever
            // part of them shows.
            if (std::abs(node(item).worldBoundingBox().center().y - before) < 0.5f) return;  // as far as it goes
        }
    }

    [[nodiscard]] Vec2 toDesign(Vec2 screen) const {
        return {screen.x / ratios().SCALE_RATIO_X, screen.y / ratios().SCALE_RATIO_Y};
    }
};

TEST_P(WardrobeReach, EveryItemOfEveryListCanBeScrolledToAndTapped) {
    open<DressupView>(GetParam());
    wait(AllToolsGrown);
    for (const WardrobeList& list : Lists) {
        const char* view = ListOfTool[list.tool];
        tapTool(list.tool);
        wait(1.1);
        for (int n = 0; n < list.items; ++n) {
            const std::string item = indexed(list.targets, n);
            SCOPED_TRACE(item);
            scrollTo(view, item);
            const Rect where = shown(view, item);
            // An empty box has no point worth tapping, so the test stops here.
            ASSERT_FALSE(where.empty()) << "never on the screen inside its list";
            tapScreenPoint(where.center());
            EXPECT_EQ(picture(list.worn), numberedPicture(list.wornPicture, n));
        }
    }
}

// Three of the screens share the 3:4 shape at different sizes; 1080 × 1920 is the taller one,
// where x and y scale differently.
INSTANTIATE_TEST_SUITE_P(Screens, WardrobeReach,
                         ::testing::Values(Size{768, 1024}, Size{1080, 1920}, Size{1536, 2048}, Size{600, 800}),
                         SizeNames{});

}  // namespace
