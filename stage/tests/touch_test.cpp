/*
 * Feeds touches by hand to the director's touch dispatcher and checks who hears them: plain
 * listeners on layers stacked by z, and a button inside a scroll view, which loses the touch once
 * it turns into a drag. The layers write what they hear into one shared list, so the order of
 * delivery is compared as well as the receivers. The fixture has to write the button's picture and
 * set the resource root before a button is created from it.
 */
#include <gtest/gtest.h>

#include "stage/input/touch.h"
#include "stage/render/png.h"
#include "stage/scene/button.h"
#include "stage/scene/scroll_view.h"
#include "test_support.h"

namespace stage {
namespace {

class Touches : public testing::StageTest {
protected:
    void SetUp() override {
        // Comes first because it resets the director; the resource root set below belongs to the
        // fresh one.
        StageTest::SetUp();
        Texture square(100, 100);
        for (int i = 0; i < 100 * 100; ++i) square.pixels()[i] = 0xffff0000;
        writePng(square, folder.path() / "square.png");
        director().files().setRoot(folder.path());
    }

    // `swallow` and `claim` are independent: onBegan notes the touch and returns `claim`, and a
    // layer that returned false hears neither the moves nor the end. The listener keeps `tag` as a
    // bare pointer, so pass a string literal.
    Node* layerWith(const char* tag, bool swallow, bool claim, int z = 0) {
        Node* layer = scene().addChild(Node::create(), z);
        TouchListener l;
        l.swallow = swallow;
        l.onBegan = [this, tag, claim](const Touch&) {
            events.push_back(std::string(tag) + " began");
            return claim;
        };
        l.onMoved = [this, tag](const Touch&) { events.push_back(std::string(tag) + " moved"); };
        l.onEnded = [this, tag](const Touch&) { events.push_back(std::string(tag) + " ended"); };
        layer->addTouchListener(std::move(l));
        return layer;
    }

    // One move, then the end at the same place. The move is sent even when `at` equals `to`, so a
    // claimer notes "moved" for a touch that stayed put.
    void touch(Vec2 at, Vec2 to) {
        auto& d = director().touchDispatcher();
        d.began(0, at, &scene());
        d.moved(0, to);
        d.ended(0, to);
    }

    // A window 300 wide onto a horizontal list 900 wide, with a button at (100, 100).
    std::pair<ui::ScrollView*, ui::Button*> buttonInScrollView(int z = 0) {
        auto* view = scene().addChild(ui::ScrollView::create(), z);
        view->setContentSize({300, 200});
        view->setDirection(ui::ScrollView::Direction::Horizontal);
        view->setTouchEnabled(true);
        view->setInnerContainerSize({900, 200});
        auto* button = view->innerContainer()->addChild(ui::Button::create("square.png"));
        button->setTouchEnabled(true);
        // The position is the button's centre, so the 100 × 100 picture covers 50…150 both ways
        // and x = 250 is in the view but beside the button.
        button->setPosition(100, 100);
        return {view, button};
    }

    testing::TempFolder folder;
    std::vector<std::string> events;
};

TEST_F(Touches, TopMostFirstAndASwallowingClaimerHidesTheTouchBelow) {
    layerWith("low", false, true, 0);
    layerWith("high", true, true, 1);
    touch({5, 5}, {6, 6});
    EXPECT_EQ(events, (std::vector<std::string>{"high began", "high moved", "high ended"}));
}

TEST_F(Touches, NonSwallowingClaimersBothGetTheRestOfTheTouch) {
    layerWith("low", false, true, 0);
    layerWith("mid", false, false, 1);
    layerWith("high", false, true, 2);
    touch({5, 5}, {6, 6});
    // "mid" hears the beginning but does not claim it, so it is missing from the moves and ends.
    EXPECT_EQ(events, (std::vector<std::string>{"high began", "mid began", "low began", "high moved", "low moved",
                                                "high ended", "low ended"}));
}

TEST_F(Touches, AButtonInsideAScrollViewGetsTheTouchBeforeTheScreen) {
    layerWith("screen", true, true);  // the screen layer swallows, as activity screens do
    auto [view, button] = buttonInScrollView(5);
    button->addTouchEventListener([&, button = button](Node* sender, ui::TouchEventType type) {
        EXPECT_EQ(sender, button);
        events.emplace_back(type == ui::TouchEventType::Began ? "button began" : "button other");
    });

    touch({100, 100}, {101, 100});  // on the button
    // The view takes this touch without the screen layer at z 0 hearing of it, so it adds nothing
    // to the list.
    touch({250, 100}, {250, 100});  // in the view, beside the button
    touch({500, 100}, {500, 100});  // outside the view: the screen's
    EXPECT_EQ(events, (std::vector<std::string>{"button began", "button other", "button other", "screen began",
                                                "screen moved", "screen ended"}));
}

TEST_F(Touches, DraggingFromAButtonScrollsTheViewAndCancelsTheButton) {
    auto [view, button] = buttonInScrollView();
    std::vector<ui::TouchEventType> seen;
    button->addTouchEventListener([&](Node*, ui::TouchEventType type) { seen.push_back(type); });

    auto& d = director().touchDispatcher();
    d.began(0, {100, 100}, &scene());
    // 40 units in one move is a drag: the button is told Canceled in place of Moved, and hears
    // nothing when the finger lifts.
    d.moved(0, {60, 100});
    d.ended(0, {60, 100});
    EXPECT_EQ(seen, (std::vector<ui::TouchEventType>{ui::TouchEventType::Began, ui::TouchEventType::Canceled}));
    EXPECT_LT(view->innerContainer()->position().x, 0);
}

TEST_F(Touches, TheViewFollowsTheWholeDragThatStartedOnAButton) {
    auto [view, button] = buttonInScrollView();
    std::vector<float> scrolledTo;
    view->setScrollCallback([&, view = view] { scrolledTo.push_back(view->innerContainer()->position().x); });

    auto& d = director().touchDispatcher();
    d.began(0, {100, 100}, &scene());
    // Ten moves of 10 units. The first does not scroll; the other nine shift the list by 10 each,
    // which gives -90 for a finger that went 100.
    for (int x = 90; x >= 0; x -= 10) d.moved(0, {static_cast<float>(x), 100});
    d.ended(0, {0, 100});
    EXPECT_FLOAT_EQ(view->innerContainer()->position().x, -90) << "every move but the first, still under the threshold";
    EXPECT_EQ(scrolledTo.size(), 9u) << "told of each move of the list";
    EXPECT_FLOAT_EQ(scrolledTo.back(), -90);
    // The next touch on the button is the button's again.
    std::vector<ui::TouchEventType> seen;
    button->addTouchEventListener([&](Node*, ui::TouchEventType type) { seen.push_back(type); });
    // The button went along with the list, from x = 100 to about 10, so its centre is asked for
    // again.
    const Vec2 on = button->worldBoundingBox().center();
    d.began(1, on, &scene());
    d.moved(1, {on.x + 2, on.y});
    d.ended(1, {on.x + 2, on.y});
    EXPECT_EQ(seen, (std::vector<ui::TouchEventType>{ui::TouchEventType::Began, ui::TouchEventType::Moved,
                                                     ui::TouchEventType::Ended}));
    EXPECT_EQ(scrolledTo.size(), 9u) << "a tap moves nothing";
}

TEST_F(Touches, AZeroScaleOrHiddenButtonCannotBeTouched) {
    auto* button = scene().addChild(ui::Button::create("square.png"));
    button->setTouchEnabled(true);
    button->setPosition(100, 100);
    EXPECT_TRUE(button->hitTest({100, 100}));
    button->setScale(0);
    EXPECT_FALSE(button->hitTest({100, 100}));
    // Back to full size, so that the refusal below comes from the hidden state alone.
    button->setScale(1);
    button->setVisible(false);
    EXPECT_FALSE(button->hitTest({100, 100}));
}

}  // namespace
}  // namespace stage
