#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.h"
#include "ScreenSizes.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "kit/SpritePlacement.h"
#include "makeup/MakeupView.h"
#include "spa/SpaLayout.h"
#include "spa/SpaView.h"
#include "stage/scene/button.h"
#include "stage/scene/scroll_view.h"

using namespace stage;

namespace {

// The spa's tool panel and makeup's tool bar flung about as a child flings them, on screens
// of every shape: the bar never shows a longer stretch without a button than it does on the
// screen it was drawn for, and every button can still be brought on screen and tapped.
// Points are design-grid numbers.

// Above the buttons, inside the bar's window.
constexpr float DragY = 150;
constexpr float OnScreenFrom = 40;
constexpr float OnScreenTo = 728;
// Far past either end and back, and stops between.
constexpr int Flings[] = {-7, 3, -4, 9, -2, 1};

struct Bar;

class ToolBarReach : public GameTest, public ::testing::WithParamInterface<std::tuple<Bar, Size>> {
protected:
    void openOn(Size size, std::unique_ptr<Scene> (*createScene)()) {
        if (director().runningScene()) director().reset();
        resetGameState();
        launch(size);
        director().replaceScene(createScene());
        frames(1);
        clearEvents();
    }

    [[nodiscard]] static float ratioX() { return ScreenRatios::current().SCALE_RATIO_X; }

    [[nodiscard]] const ui::ScrollView& bar(const char* name) const { return nodeAs<ui::ScrollView>(name); }

    // The buttons in the bar that the player can see: those with a size, left to right.
    [[nodiscard]] std::vector<const Node*> buttons(const char* name) const {
        std::vector<const Node*> out;
        for (const auto& child : bar(name).innerContainer()->children()) {
            if (dynamic_cast<const ui::Button*>(child.get()) && !child->worldBoundingBox().empty()) {
                out.push_back(child.get());
            }
        }
        std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
            return a->worldBoundingBox().center().x < b->worldBoundingBox().center().x;
        });
        return out;
    }

    // The widest stretch of the bar on the screen that no shown button covers.
    [[nodiscard]] float widestEmptyStretch(const char* name) const {
        const Rect window = bar(name).worldBoundingBox();
        const float from = std::max(0.0f, window.minX());
        const float to = std::min(director().visibleSize().width, window.maxX());
        std::vector<std::pair<float, float>> covered;
        for (const Node* b : buttons(name)) {
            if (!b->isVisible()) continue;
            const Rect box = b->worldBoundingBox();
            covered.emplace_back(std::max(from, box.minX()), std::min(to, box.maxX()));
        }
        std::sort(covered.begin(), covered.end());
        float widest = 0;
        float reached = from;
        for (const auto& [left, right] : covered) {
            if (right <= left) continue;
            widest = std::max(widest, left - reached);
            reached = std::max(reached, right);
        }
        return std::max(widest, to - reached) / ratioX();
    }

    void fling(float by) {
        const float from = by < 0 ? 700 : 68;
        play("drag " + std::to_string(from) + " " + std::to_string(DragY) + " " + std::to_string(from + by) + " " +
             std::to_string(DragY) + " 4\nwait 0.8");
    }

    // The widest empty stretch seen after each fling of the pattern.
    float flingAbout(const char* name) {
        float widest = 0;
        for (int flings : Flings) {
            for (int i = 0; i < std::abs(flings); ++i) {
                fling(flings < 0 ? -600.0f : 600.0f);
                widest = std::max(widest, widestEmptyStretch(name));
            }
        }
        return widest;
    }

    [[nodiscard]] float centreX(const Node& button) const { return toDesign(button.worldBoundingBox().center()).x; }

    // Drags the bar a bit at a time until the button's middle is well on the screen.
    void bringOnScreen(const Node& button) {
        for (int drags = 0; drags < 20; ++drags) {
            const float x = centreX(button);
            if (x >= OnScreenFrom && x <= OnScreenTo) return;
            fling(x > OnScreenTo ? std::max(-600.0f, 384 - x) : std::min(600.0f, 384 - x));
        }
    }

public:
    // What each bar's taps bring out, named by the table of bars below.

    // The spa: the chosen tool comes out to wait above the panel.
    void parkSpaTools() {
        const auto ratios = ScreenRatios::current();
        for (const auto& picture : ToolPictureFiles) putAt(node(picture.name), ratios, ToolParking);
    }
    [[nodiscard]] int spaToolsOut() const {
        int out = 0;
        for (const auto& picture : ToolPictureFiles) {
            out += std::abs(toDesign(node(picture.name).position()).x - RestPoint.x) < 0.5f;
        }
        return out;
    }

    // Makeup: the button's list slides in, or the eyebrow cards.
    [[nodiscard]] std::vector<std::string> makeupLists() const {
        std::vector<std::string> lists;
        std::vector<const Node*> all{director().activeScene()};
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (const auto& c : all[i]->children()) all.push_back(c.get());
            if (dynamic_cast<const ui::ScrollView*>(all[i]) && all[i]->name() != "toolBar") {
                lists.push_back(all[i]->name());
            }
        }
        return lists;
    }
    void closeMakeupLists() {
        const auto ratios = ScreenRatios::current();
        for (const std::string& list : makeupLists()) putAt(node(list), ratios, {-225, 315});
        putAt(node("eyebrowCards[1]"), ratios, {-100, EyebrowCardY[0]});
    }
    [[nodiscard]] int makeupListsOpen() const {
        const std::vector<std::string> lists = makeupLists();
        EXPECT_FALSE(lists.empty());
        int opened = toDesign(node("eyebrowCards[1]").position()).x > 0;
        for (const std::string& list : lists) opened += std::abs(toDesign(node(list).position()).x) < 0.5f;
        return opened;
    }
};

// A bar of buttons of which each brings out one thing, and one (the way on) leaves for the
// loading screen.
struct Bar {
    const char* room;  // the tests' name for it
    std::unique_ptr<Scene> (*createScene)();
    const char* name;
    const char* wayOn;
    int nextLevel;  // IS_Level once the way on is taken
    double settle;  // waited after a tap before looking
    void (ToolBarReach::*putAway)();
    int (ToolBarReach::*broughtOut)() const;
};

constexpr double LeavingFade = 1.1;

const Bar Bars[] = {
    {"spa", SpaView::createScene, "toolPanel", "finishButton", 2, 0, &ToolBarReach::parkSpaTools,
     &ToolBarReach::spaToolsOut},
    {"makeup", MakeupView::createScene, "toolBar", "toolButtons[14]", 3, 1.1, &ToolBarReach::closeMakeupLists,
     &ToolBarReach::makeupListsOpen},
};

// Every button but the way on is brought on screen and tapped right to left (a spa tool's
// first button hides its second, to its right), then the way on.
TEST_P(ToolBarReach, ShowsNoEmptierStretchAndEveryButtonTakesATap) {
    const auto& [bar, size] = GetParam();
    openOn(DesignGrid, bar.createScene);
    const float drawnFor = flingAbout(bar.name);
    openOn(size, bar.createScene);
    EXPECT_LE(flingAbout(bar.name), drawnFor + 1);

    std::vector<std::string> names;
    for (const Node* b : buttons(bar.name)) {
        if (b->name() != bar.wayOn) names.insert(names.begin(), b->name());
    }
    names.emplace_back(bar.wayOn);
    for (const std::string& button : names) {
        SCOPED_TRACE(button);
        bringOnScreen(node(button));
        const float x = centreX(node(button));
        ASSERT_TRUE(x >= OnScreenFrom && x <= OnScreenTo) << "stays at x " << x;
        (this->*bar.putAway)();
        tapNode(button);
        if (button == bar.wayOn) {
            wait(LeavingFade);
            EXPECT_EQ(count("scene LoadingScreen"), 1);
            EXPECT_EQ(IS_Level, bar.nextLevel);
        } else {
            if (bar.settle > 0) wait(bar.settle);
            EXPECT_EQ((this->*bar.broughtOut)(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolBarReach,
                         ::testing::Combine(::testing::ValuesIn(Bars), ::testing::ValuesIn(ReachScreens)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).room) + "_" + sizeName(std::get<1>(info.param));
                         });

}  // namespace
