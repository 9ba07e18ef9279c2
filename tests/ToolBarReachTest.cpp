#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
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

class ToolBarReach : public GameTest, public ::testing::WithParamInterface<Size> {
protected:
    void openOn(Size size, const std::function<std::unique_ptr<Scene>()>& create) {
        if (director().runningScene()) director().reset();
        resetGameState();
        launch(size);
        director().replaceScene(create());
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

    // Every button but the way on, brought on screen and tapped right to left (a spa tool's
    // first button hides its second, to its right), then the way on.
    void tapEveryButton(const char* name, const std::string& wayOn, const std::function<void()>& beforeTap,
                        const std::function<void(const std::string&)>& expectTaken) {
        std::vector<std::string> names;
        for (const Node* b : buttons(name)) {
            if (b->name() != wayOn) names.insert(names.begin(), b->name());
        }
        names.push_back(wayOn);
        for (const std::string& button : names) {
            SCOPED_TRACE(button);
            bringOnScreen(node(button));
            const float x = centreX(node(button));
            ASSERT_TRUE(x >= OnScreenFrom && x <= OnScreenTo) << "stays at x " << x;
            beforeTap();
            tapNode(button);
            expectTaken(button);
        }
    }
};

TEST_P(ToolBarReach, TheSpaPanelShowsNoEmptierStretchAndEveryButtonTakesATap) {
    openOn(DesignGrid, SpaView::createScene);
    const float drawnFor = flingAbout("toolPanel");
    openOn(GetParam(), SpaView::createScene);
    EXPECT_LE(flingAbout("toolPanel"), drawnFor + 1);

    const auto ratios = ScreenRatios::current();
    auto parkTools = [&] {
        for (const auto& picture : ToolPictureFiles) putAt(node(picture.name), ratios, ToolParking);
    };
    tapEveryButton("toolPanel", "finishButton", parkTools, [&](const std::string& button) {
        if (button == "finishButton") {
            wait(1.1);
            EXPECT_EQ(count("scene LoadingScreen"), 1);
            EXPECT_EQ(IS_Level, 2);
            return;
        }
        // The chosen tool comes out to wait above the panel.
        int out = 0;
        for (const auto& picture : ToolPictureFiles) {
            out += std::abs(toDesign(node(picture.name).position()).x - RestPoint.x) < 0.5f;
        }
        EXPECT_EQ(out, 1);
    });
}

TEST_P(ToolBarReach, MakeupsToolBarShowsNoEmptierStretchAndEveryButtonTakesATap) {
    openOn(DesignGrid, MakeupView::createScene);
    const float drawnFor = flingAbout("toolBar");
    openOn(GetParam(), MakeupView::createScene);
    EXPECT_LE(flingAbout("toolBar"), drawnFor + 1);

    const auto ratios = ScreenRatios::current();
    std::vector<std::string> lists;
    std::vector<const Node*> all{director().activeScene()};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const auto& c : all[i]->children()) all.push_back(c.get());
        if (dynamic_cast<const ui::ScrollView*>(all[i]) && all[i]->name() != "toolBar") lists.push_back(all[i]->name());
    }
    ASSERT_FALSE(lists.empty());
    auto closeAll = [&] {
        for (const std::string& list : lists) putAt(node(list), ratios, {-225, 315});
        putAt(node("eyebrowCards[1]"), ratios, {-100, EyebrowCardY[0]});
    };
    tapEveryButton("toolBar", "toolButtons[14]", closeAll, [&](const std::string& button) {
        wait(1.1);
        if (button == "toolButtons[14]") {
            EXPECT_EQ(count("scene LoadingScreen"), 1);
            EXPECT_EQ(IS_Level, 3);
            return;
        }
        // Its list slides in, or the eyebrow cards.
        int opened = toDesign(node("eyebrowCards[1]").position()).x > 0;
        for (const std::string& list : lists) opened += std::abs(toDesign(node(list).position()).x) < 0.5f;
        EXPECT_EQ(opened, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolBarReach,
                         ::testing::Values(Size{768, 1024}, Size{1080, 1920}, Size{1536, 2048}, Size{1170, 1560},
                                           Size{600, 800}, Size{601, 999}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
