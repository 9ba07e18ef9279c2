#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ScreenKit.h"
#include "stage/scene/layer.h"
#include "stage/scene/sprite.h"

// The tests a touch runs through on the bar, in a screen's own order.
enum class BarTest {
    More,      // the wobbling more button: a Chartboost interstitial
    Screen,    // the screen's own control that goes among the bar's (the photo studio's backdrops)
    Show,      // the final view (dress-up and the photo studio)
    Home,      // back to the main menu from the final view
    Settings,  // opens and closes the bar
    FlyOut,    // refresh, menu and sound, while the bar is open
};

// Where the four activity screens differ on the bar.
struct SettingsBarLayout {
    float column;              // design x of the settings column
    stage::Vec2 morePosition;  // design point of the more button
    int moreZ;
    bool showAndHome;            // dress-up and the photo studio
    bool soundPulses;            // the spa's sound button pulses when tapped
    std::vector<BarTest> order;  // the tests a touch runs, in this order
};

// The settings bar of an activity screen: a settings button that spins and lets sound,
// menu and refresh fly out below it, the wobbling more button, and on dress-up and the
// photo studio the show button that ends editing and the home button of the final view.
class SettingsBar {
public:
    SettingsBar(stage::Layer& screen, const ScreenRatios& ratios, SettingsBarLayout layout);

    // The screen builds the bar's buttons and its more button each at its own place
    // in its build, since that decides their drawing order among equal z.
    void buildButtons();
    void buildMoreButton();

    // What the bar needs of its screen.
    std::function<std::unique_ptr<stage::Scene>()> refresh;  // a fresh scene of the same screen
    std::function<void()> finalView;                         // the screen's own part of the final view
    std::function<void(stage::Vec2)> screenTest;             // the BarTest::Screen step
    stage::Sprite* background = nullptr;                     // shows "final_bg.png" in the final view

    // Runs the bar's tests on a touch that begins, before the screen's own handling.
    void touchBegan(stage::Vec2 location);

    stage::Sprite* settingsButton = nullptr;
    stage::Sprite* soundButton = nullptr;
    stage::Sprite* menuButton = nullptr;
    stage::Sprite* refreshButton = nullptr;
    stage::Sprite* showButton = nullptr;
    stage::Sprite* homeButton = nullptr;
    stage::Sprite* moreButton = nullptr;
    bool settingsOpen = false;
    bool settingsBusy = false;

private:
    void istouchEnabled(float dt);
    void istouchSetting(float dt);
    void more(stage::Vec2 location);
    void show(stage::Vec2 location);
    void home(stage::Vec2 location);
    void settings(stage::Vec2 location);
    void flyOut(stage::Vec2 location);
    void flyTo(stage::Sprite* button, float designY);

    stage::Layer& screen_;
    ScreenRatios ratios_;
    SettingsBarLayout layout_;
};
