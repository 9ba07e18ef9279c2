#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "MakeupRoom.h"
#include "ScreenSizes.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/director/director.h"

using namespace stage;

namespace {

// The lists the player can open, each by its button, and what a pick writes.
struct OpenableList {
    int button;
    const char* name;
    std::int32_t* state;
};
const OpenableList Lists[] = {
    {2, "lips", &LIPS_NO},           {3, "blusher", &BLUSH_NO},  {7, "mascara", &EYEMASKARA_NO},
    {9, "eyeshadow", &EYESHADOW_NO}, {11, "eyeball", &LANCE_NO}, {13, "earring", &EARRINGNO},
};

// Right of the items, inside an open list's window.
constexpr float DragX = 130;

// Makeup's item lists, like the tool bar, are sized on the design grid: on every screen shape
// each item of each list the player can open scrolls into the list's window and takes a tap.
class MakeupListReach : public MakeupRoom, public ::testing::WithParamInterface<Size> {
protected:
    [[nodiscard]] Rect window(const std::string& list) const {
        return node(list).worldBoundingBox().intersection(Rect{{}, director().visibleSize()});
    }

    // Drags the list, a bit at a time, until the item's middle is level with the window's.
    void scrollTo(const std::string& list, const std::string& item) {
        for (int drags = 0; drags < 12; ++drags) {
            const Rect view = window(list);
            const float gap = view.center().y - node(item).worldBoundingBox().center().y;
            if (std::abs(gap) < 2) return;
            const float by = std::clamp(gap, -0.4f * view.size.height, 0.4f * view.size.height);
            const float y = toDesign(view.center()).y;
            const float designBy = toDesign({0, by}).y;
            const float before = node(item).worldBoundingBox().center().y;
            play("drag " + std::to_string(DragX) + " " + std::to_string(y - designBy / 2) + " " +
                 std::to_string(DragX) + " " + std::to_string(y + designBy / 2) + " 10\nwait 0.6");
            if (std::abs(node(item).worldBoundingBox().center().y - before) < 0.5f) return;  // as far as it goes
        }
    }
};

TEST_P(MakeupListReach, EveryItemOfEveryOpenableListCanBeScrolledToAndTapped) {
    room(GetParam());
    for (const OpenableList& list : Lists) {
        SCOPED_TRACE(list.name);
        const std::string view = std::string(list.name) + "List";
        pressToolButton(list.button);
        wait(1.1);
        for (int n = 1; n <= ItemCount; ++n) {
            const std::string item = indexed(std::string(list.name) + "Items", n);
            SCOPED_TRACE(item);
            scrollTo(view, item);
            const Rect where = node(item).worldBoundingBox().intersection(window(view));
            ASSERT_FALSE(where.empty()) << "never on the screen inside its list";
            const Vec2 at = toDesign(where.center());
            tap(at.x, at.y);
            EXPECT_EQ(*list.state, n);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MakeupListReach, ::testing::ValuesIn(ReachScreens), SizeNames{});

}  // namespace
