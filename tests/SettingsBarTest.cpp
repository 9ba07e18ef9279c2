/*
 * Drives the settings bar on a bare screen of its own and checks where its buttons fly, when they
 * answer and what they set off. BarScreen builds the bar from a layout kept in a static and passes
 * every touch on to it; openBar fills that static before the screen is made. The tests then tap
 * nodes, let game time pass and read positions, flags and recorded events. Much depends on timing:
 * opening takes 0.7 seconds, and taps are tried on both sides of that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "kit/SettingsBar.h"
#include "stage/input/touch.h"

using namespace stage;
using ::testing::ElementsAre;

namespace {

// The bar as the spa (left column, pulsing sound button) and as dress-up (right column,
// show and home) carry it, on a screen of its own so only the bar answers touches.
const SettingsBarLayout spaLayout{60, {50, 250}, 10, false, true, {BarTest::More, BarTest::Settings, BarTest::FlyOut}};
// More stands before Settings in the list, which is also the order in which the last test sees the
// two act on one touch.
const SettingsBarLayout dressupLayout{
    695, {696, 354}, 0, true, false, {BarTest::More, BarTest::Show, BarTest::Home, BarTest::Settings, BarTest::FlyOut}};

// The smallest screen that can carry the bar. It supplies what the bar asks of its owner: a way to
// build the screen afresh, an action for the final view, and the background.
class BarScreen : public Layer {
public:
    // createScene() takes no arguments, so the layout reaches init() through this static. A
    // refreshed screen reads it too and comes back with the same bar.
    static inline SettingsBarLayout layout = spaLayout;
    static inline int finalViews = 0;

    static std::unique_ptr<Scene> createScene() { return createSceneWith<BarScreen>(); }

    bool init() override {
        ratios = ScreenRatios::current();
        background = addSprite(*this, "spaview_bg.png", "background", 0);
        background->setScale(ratios.SCALE_RATIO_X, ratios.SCALE_RATIO_Y);
        background->setPosition(ratios.centre());
        bar = std::make_unique<SettingsBar>(*this, ratios, layout);
        bar->refresh = [] { return createScene(); };
        bar->finalView = [] { ++finalViews; };
        // The bar needs the sprite itself, because the show button puts another picture on it.
        bar->background = background;
        bar->buildButtons();
        bar->buildMoreButton();
        TouchListener listener;
        listener.swallow = true;
        // Returning true claims each touch, hit or miss, so the bar also hears the misses that
        // close it.
        listener.onBegan = [this](const Touch& t) {
            bar->touchBegan(t.location);
            return true;
        };
        addTouchListener(std::move(listener));
        return true;
    }

    ScreenRatios ratios{};
    Sprite* background = nullptr;
    std::unique_ptr<SettingsBar> bar;
};

class SettingsBarTest : public GameTest {
protected:
    // Both statics must be set before open(), since init() reads the layout while the screen is
    // built; the count of final views would otherwise carry over from an earlier screen.
    BarScreen& openBar(const SettingsBarLayout& layout, Size size = {768, 1024}) {
        BarScreen::layout = layout;
        BarScreen::finalViews = 0;
        return open<BarScreen>(size);
    }
    // Where the design grid puts a point of the bar's column.
    Vec2 column(const BarScreen& screen, float y) const { return screen.ratios.at(BarScreen::layout.column, y); }
    int clicks() const { return count("audio playSound Button.mp3 loop=0"); }
};

// Where a flight ended, give or take its rounding.
bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

TEST_F(SettingsBarTest, OpeningSendsTheButtonsOutAndMakesThemLiveOnly07SecondsLater) {
    auto& screen = openBar(spaLayout, {1080, 1920});
    SettingsBar& bar = *screen.bar;
    tapNode("settingsButton");
    EXPECT_EQ(clicks(), 1);
    // By 0.55 seconds the flights have ended but the bar isn't open yet; the further 0.2 brings
    // the total to 0.75, past the 0.7 limit.
    wait(0.55);
    EXPECT_TRUE(near(bar.soundButton->position(), column(screen, 754)));
    EXPECT_TRUE(near(bar.menuButton->position(), column(screen, 650)));
    EXPECT_TRUE(near(bar.refreshButton->position(), column(screen, 546)));
    // Out, but not yet open: the menu button does nothing.
    tapNode("menuButton");
    EXPECT_FALSE(bar.settingsOpen);
    EXPECT_EQ(count("ad "), 0);
    wait(0.2);
    EXPECT_TRUE(bar.settingsOpen);
    tapNode("menuButton");
    EXPECT_EQ(IS_Level, 6);
    EXPECT_THAT(eventsStartingWith("ad "), ElementsAre("ad showAdMobInterstitial", "ad showBanner 1"));
    EXPECT_EQ(count("scene LoadingScreen fade 1"), 1);
    // One click for the gear and one for the live menu button; the tap on the dead one made none.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(SettingsBarTest, ASecondTapWithin07SecondsIsIgnored) {
    auto& screen = openBar(spaLayout);
    SettingsBar& bar = *screen.bar;
    // The second tap comes at 0.3 seconds and the check at 0.8. Had that tap started the wait
    // again, the bar would open only at 1.0 and the check would fail.
    play("tapnode settingsButton\nwait 0.3\ntapnode settingsButton\nwait 0.5");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(bar.settingsOpen);
    EXPECT_TRUE(near(bar.menuButton->position(), column(screen, 650)));
    // Past the 0.7 s the next tap closes the bar at once, and the buttons fly home.
    tapNode("settingsButton");
    // Closing clears the flag at the tap, not when the buttons land.
    EXPECT_FALSE(bar.settingsOpen);
    EXPECT_EQ(clicks(), 2);
    wait(0.6);
    for (Sprite* b : {bar.soundButton, bar.menuButton, bar.refreshButton})
        EXPECT_TRUE(near(b->position(), column(screen, 864)));
    EXPECT_EQ(count("scene "), 0);
}

struct SoundCase {
    const char* screen;
    SettingsBarLayout layout;
    bool pulses;
};

// Runs on both layouts, since only the spa's sound button pulses.
class SettingsBarSound : public SettingsBarTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SettingsBarSound, TheSoundButtonSwitchesEachTimeAndKeepsTheBarOpen) {
    auto& screen = openBar(GetParam().layout);
    SettingsBar& bar = *screen.bar;
    play("tapnode settingsButton\nwait 0.8");
    clearEvents();

    tapNode("soundButton");
    EXPECT_TRUE(bar.settingsOpen);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(bar.soundButton->textureName(), "level_mute.png");
    // The click is heard before the switch.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("audio playSound Button.mp3 loop=0"));
    EXPECT_EQ(events[1], "audio setMusicVolume 0.0");
    wait(0.25);
    // A pulsing button has shrunk below its resting scale by now; a still one is not smaller, so
    // the comparison must equal the flag.
    EXPECT_EQ(bar.soundButton->scaleX() < screen.ratios.uniform(), GetParam().pulses);
    clearEvents();

    tapNode("soundButton");
    EXPECT_TRUE(bar.settingsOpen);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(bar.soundButton->textureName(), "level_sound.png");
    // Switching the sound back on plays no click: the volume change is the only event since the
    // clearing above.
    EXPECT_THAT(events, ElementsAre("audio setMusicVolume 1.0"));
}

INSTANTIATE_TEST_SUITE_P(SpaAndDressup, SettingsBarSound,
                         ::testing::Values(SoundCase{"Spa", spaLayout, true},
                                           SoundCase{"Dressup", dressupLayout, false}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(SettingsBarTest, AMissWhileOpenLeavesTheButtonsOutButDeadUntilTheSettingsButtonAgain) {
    auto& screen = openBar(spaLayout);
    SettingsBar& bar = *screen.bar;
    // The tap at 400, 400 hits no button. It closes the bar without sending the buttons home,
    // unlike a tap on the gear.
    play("tapnode settingsButton\nwait 0.8\ntap 400 400");
    EXPECT_FALSE(bar.settingsOpen);
    EXPECT_TRUE(near(bar.menuButton->position(), column(screen, 650)));
    tapNode("menuButton");
    EXPECT_EQ(count("scene "), 0);

    // The opening branch again: the buttons spin where they are and are live 0.7 s later.
    tapNode("settingsButton");
    wait(0.25);
    EXPECT_TRUE(near(bar.menuButton->position(), column(screen, 650)));
    // Whole turns count as standing still: 360 gives 0, while 450 gives 90. Anything but 0 means
    // the button is caught in its spin.
    EXPECT_NE(static_cast<int>(bar.menuButton->rotation()) % 360, 0);
    wait(0.5);
    tapNode("menuButton");
    EXPECT_EQ(count("scene LoadingScreen fade 1"), 1);
}

TEST_F(SettingsBarTest, RefreshBuildsAFreshScreenAndTheGameStateCarriesOver) {
    auto& old = openBar(dressupLayout);
    LIPS_NO = 5;
    Is_Charecter = 3;
    play("tapnode settingsButton\nwait 0.8\ntapnode soundButton\ntapnode refreshButton");
    EXPECT_EQ(count("scene BarScreen fade 1"), 1);
    // Long enough for the fade of 1 to end, so the new screen is the active one.
    wait(1.1);
    auto& fresh = screen<BarScreen>();
    // Only the address of the old screen is used, as the screen itself may be gone by now.
    EXPECT_NE(&fresh, &old);
    EXPECT_FALSE(fresh.bar->settingsOpen);
    EXPECT_EQ(fresh.bar->soundButton->textureName(), "level_mute.png");
    // A new bar starts closed, with its buttons stacked on the gear.
    EXPECT_TRUE(near(fresh.bar->menuButton->position(), fresh.bar->settingsButton->position()));
    EXPECT_EQ(LIPS_NO, 5);
    EXPECT_EQ(Is_Charecter, 3);
    EXPECT_EQ(MUSIC, 0);
}

TEST_F(SettingsBarTest, TheShowButtonStepsAsideWhileTheBarIsOpen) {
    auto& screen = openBar(dressupLayout);
    SettingsBar& bar = *screen.bar;
    const Vec2 home = screen.ratios.at(695, 750);
    tapNode("settingsButton");
    // No time passes between tap and check, so the button must jump aside, not glide. At 1050 it
    // lies beyond the 768 units of the design width.
    EXPECT_TRUE(near(bar.showButton->position(), screen.ratios.at(1050, 750)));
    // The way back is slow: 0.9 seconds after the closing tap the button is still short of its
    // place, and at 1.1 it is there.
    play("wait 0.8\ntapnode settingsButton\nwait 0.9");
    EXPECT_FALSE(near(bar.showButton->position(), home));
    wait(0.2);
    EXPECT_TRUE(near(bar.showButton->position(), home));
}

// A child tapping the gear at a steady beat: the show button's way back is cut short and
// it stays aside, clear of the sound button.
TEST_F(SettingsBarTest, OpeningAgainWhileTheShowButtonGlidesBackKeepsItAside) {
    // All three beats fall within the glide back, which is still under way at 0.9 seconds and over
    // by 1.1, or shortly before its end.
    for (double beat : {0.75, 0.85, 0.95}) {
        SCOPED_TRACE(beat);
        // Each round ends with the music off and a screen open, so both are put back before the
        // next.
        director().reset();
        MUSIC = 1;
        auto& screen = openBar(dressupLayout);
        SettingsBar& bar = *screen.bar;
        play("tapnode settingsButton\nwait 0.8\ntapnode settingsButton");
        wait(beat);
        tapNode("settingsButton");
        // Longer than the whole glide: if the way back had not been cut short, the button would
        // have reached home by now.
        wait(1.2);
        EXPECT_TRUE(near(bar.showButton->position(), screen.ratios.at(1050, 750)));
        tapNode("soundButton");
        EXPECT_EQ(MUSIC, 0);
        // A show button lying over the sound button would have taken the tap and counted a final
        // view.
        EXPECT_EQ(BarScreen::finalViews, 0);
    }
}

// Caught on its way back, the show button still ends the bar: nothing of it comes back.
TEST_F(SettingsBarTest, ShowTappedWhileGlidingBackLeavesOnlyTheHomeButton) {
    auto& screen = openBar(dressupLayout);
    SettingsBar& bar = *screen.bar;
    play("tapnode settingsButton\nwait 0.8\ntapnode settingsButton\nwait 0.8");
    // The tap below makes sense only if the button is already back in view; this guards the
    // timing.
    ASSERT_TRUE((Rect{{}, director().visibleSize()}).intersects(bar.showButton->boundingBox()));
    tapNode("showButton");
    EXPECT_EQ(BarScreen::finalViews, 1);
    // Time enough for a glide that was not stopped to bring the button back.
    wait(1.5);
    for (Sprite* gone : {bar.settingsButton, bar.soundButton, bar.menuButton, bar.refreshButton, bar.showButton}) {
        EXPECT_FALSE((Rect{{}, director().visibleSize()}).intersects(gone->boundingBox())) << gone->name();
    }
    EXPECT_TRUE(near(bar.homeButton->position(), screen.ratios.at(695, 864)));
    // Tapped by place, not by name, so the home button must really answer where the player sees
    // it.
    tap(695, 864);
    EXPECT_EQ(count("scene HelloWorld"), 1);
}

TEST_F(SettingsBarTest, ShowEndsTheBarAndItsHomeButtonLeadsToTheMainMenuAtOnce) {
    auto& screen = openBar(dressupLayout);
    SettingsBar& bar = *screen.bar;
    tapNode("showButton");
    EXPECT_EQ(screen.background->textureName(), "final_bg.png");
    EXPECT_EQ(BarScreen::finalViews, 1);
    EXPECT_TRUE(near(bar.homeButton->position(), screen.ratios.at(695, 864)));
    // Gone means moved out of the visible area, so the boxes are compared with the screen.
    for (Sprite* gone : {bar.settingsButton, bar.soundButton, bar.menuButton, bar.refreshButton, bar.showButton}) {
        EXPECT_FALSE((Rect{{}, director().visibleSize()}).intersects(gone->boundingBox())) << gone->name();
    }
    EXPECT_EQ(clicks(), 1);

    tapNode("homeButton");
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(count("scene HelloWorld"), 1);
    // The count above includes changes with and without a fade; none with a fade means the change
    // was a cut.
    EXPECT_EQ(count("scene HelloWorld fade"), 0);
}

TEST_F(SettingsBarTest, MoreShowsAChartboostInterstitialAndATapWhereItOverlapsSettingsPressesBothInOrder) {
    auto& screen = openBar(dressupLayout);
    SettingsBar& bar = *screen.bar;
    tapNode("moreButton");
    EXPECT_THAT(eventsStartingWith("ad "), ElementsAre("ad showChartboostInterstitial"));
    clearEvents();

    // The two buttons now share one spot, so a single touch hits both.
    bar.moreButton->setPosition(bar.settingsButton->position());
    tapNode("settingsButton");
    // Exactly two events: the more button plays no click of its own, and the one click belongs to
    // the gear.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ad showChartboostInterstitial");
    EXPECT_TRUE(events[1].starts_with("audio playSound Button.mp3"));
    // Set as soon as the opening starts, which shows the gear took the touch as well.
    EXPECT_TRUE(bar.settingsBusy);
}

}  // namespace
