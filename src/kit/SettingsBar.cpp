/*
 * Builds the settings bar's buttons and carries out their taps. touchBegan() runs the tests in the
 * layout's order: settings() flies the sound, menu and refresh buttons out or back, and flyOut()
 * acts on those three while settingsOpen is set. show() clears the bar away, calls the screen's
 * finalView and brings in the home button. Two flags link the steps: settingsBusy blocks the
 * settings button for 0.7 s after a tap, and settingsOpen turns true only that long after an
 * opening tap.
 */
#include "kit/SettingsBar.h"

#include <cassert>

#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "platform/AdService.h"

using namespace stage;

namespace {

// Heights on the design grid. Opened, the three buttons hang below the bar at steps of 110, 104
// and 104.
constexpr float BarY = 864;
constexpr float SoundOpenY = 754;
constexpr float MenuOpenY = 650;
constexpr float RefreshOpenY = 546;
constexpr float ShowX = 695;
constexpr float ShowY = 750;
// Off-screen places: the home button waits on the bar's line far to the right until the
// final view, where menu and refresh go too; the final view sends the rest further away.
constexpr Vec2 FarRightOnBar{11695, BarY};
constexpr Vec2 SettingsGone{111250, 12000};
constexpr Vec2 FinalViewHome{695, BarY};
// Just past the right edge, where the show button waits while the bar is open.
constexpr Vec2 ShowJustOffScreen{1050, ShowY};
// Longer than the 0.5 s flight, so the buttons have landed before the next settings tap counts.
constexpr double Debounce = 0.7;

}  // namespace

SettingsBar::SettingsBar(Layer& screen, const ScreenRatios& ratios, SettingsBarLayout layout)
    : screen_(screen), ratios_(ratios), layout_(std::move(layout)) {}

void SettingsBar::buildButtons() {
    const float u = ratios_.uniform();
    auto button = [&](const char* file, const char* name, int z, Vec2 designAt) {
        return place(screen_, ratios_, {file, name, Fit::Uniform, designAt, z});
    };
    const Vec2 column{layout_.column, BarY};
    // All four share one spot while the bar is closed; the higher z keeps the settings button on
    // top of the other three.
    settingsButton = button("setting_button.png", "settingsButton", 30, column);
    soundButton = button(MUSIC == 1 ? "level_sound.png" : "level_mute.png", "soundButton", 28, column);
    menuButton = button("level_menu.png", "menuButton", 28, column);
    refreshButton = button("level_ref.png", "refreshButton", 28, column);
    // A layout without these two leaves them unbuilt, which is why show(), home() and settings()
    // test the pointers first.
    if (!layout_.showAndHome) return;
    showButton = button("show_btn.png", "showButton", 28, {ShowX, ShowY});
    homeButton = button("level_home.png", "homeButton", 28, FarRightOnBar);
    homeButton->runAction(RepeatForever::create(barPulse(u)));
}

void SettingsBar::buildMoreButton() {
    moreButton = addSprite(screen_, "more.png", "moreButton", layout_.moreZ);
    // This size lasts only through the wobble's first 2 s wait; after that the wobble sets the
    // scale.
    moreButton->setScale(0.8f * ratios_.uniform());
    moreButton->setPosition(ratios_.at(layout_.morePosition.x, layout_.morePosition.y));
    moreButton->runAction(moreWobble(ratios_));
}

// Despite its name it tests no touch: it ends the pause after a tap on the settings button.
void SettingsBar::istouchEnabled(float) { settingsBusy = false; }

void SettingsBar::istouchSetting(float) { settingsOpen = !settingsOpen; }

// The order is more than a priority: no test stops the ones after it, so one touch can pass
// through several, and a flag changed by one is seen by the next.
void SettingsBar::touchBegan(Vec2 location) {
    for (BarTest test : layout_.order) {
        switch (test) {
            case BarTest::More: more(location); break;
            case BarTest::Screen:
                if (screenTest) screenTest(location);
                break;
            case BarTest::Show: show(location); break;
            case BarTest::Home: home(location); break;
            case BarTest::Settings: settings(location); break;
            case BarTest::FlyOut: flyOut(location); break;
        }
    }
}

void SettingsBar::more(Vec2 location) {
    // The pointer test lets touches arrive before buildMoreButton() has run, or on a bar that
    // never gets the button.
    if (!moreButton || !touched(moreButton, location)) return;
    moreButton->runAction(pressPulse(ratios_.uniform()));
    AdService::showChartboostInterstitial();
}

void SettingsBar::show(Vec2 location) {
    if (!showButton || !touched(showButton, location)) return;
    TapSound();
    if (background) background->setTexture("final_bg.png");
    settingsOpen = false;
    // The bar may still be on its way back, the show button with it: putAt ends those moves.
    putAt(*menuButton, ratios_, FarRightOnBar);
    putAt(*refreshButton, ratios_, FarRightOnBar);
    putAt(*settingsButton, ratios_, SettingsGone);
    putAt(*soundButton, ratios_, OffScreen);
    putAt(*showButton, ratios_, OffScreen);
    showButton->runAction(barPulse(ratios_.uniform()));
    // Called once the backdrop is changed and the bar's buttons are out of the way, so the screen
    // sets up its final view on top of that.
    if (finalView) finalView();
    // A plain setPosition() leaves the endless pulse from buildButtons() running.
    homeButton->setPosition(ratios_.at(FinalViewHome.x, FinalViewHome.y));
    // The finished look's way on is home.
    decodeAheadFor(ScreenId::MainMenu);
}

void SettingsBar::home(Vec2 location) {
    if (!homeButton || !touched(homeButton, location)) return;
    TapSound();
    homeButton->runAction(barPulse(ratios_.uniform()));
    openScreen(ScreenId::MainMenu, ScreenChange::Cut);
}

// The target is absolute, so a button may start from anywhere. Move and turn both take 0.5 s, and
// a full turn leaves the button as upright as it began.
void SettingsBar::flyTo(Sprite* button, float designY) {
    button->runAction(
        Spawn::create(MoveTo::create(0.5, ratios_.at(layout_.column, designY)), RotateBy::create(0.5, 360)));
}

void SettingsBar::settings(Vec2 location) {
    // A tap during the pause is dropped, not kept for later.
    if (!touched(settingsButton, location) || settingsBusy) return;
    settingsBusy = true;
    screen_.scheduleOnce([this](float dt) { istouchEnabled(dt); }, static_cast<float>(Debounce), "istouchEnabled");
    TapSound();
    if (!settingsOpen) {
        settingsButton->runAction(RotateBy::create(0.5, 360));
        // The flag waits until the buttons have landed, so flyOut() ignores them in flight and
        // also ignores the very touch that opens the bar.
        screen_.scheduleOnce([this](float dt) { istouchSetting(dt); }, static_cast<float>(Debounce), "istouchSetting");
        flyTo(soundButton, SoundOpenY);
        flyTo(menuButton, MenuOpenY);
        flyTo(refreshButton, RefreshOpenY);
        // Its glide back from the last closing would park it on the sound button.
        if (showButton) putAt(*showButton, ratios_, ShowJustOffScreen);
        // The menu button, the bar's way off, goes through the loading screen.
        decodeAheadFor(ScreenId::Loading);
    } else {
        // Nothing here clears settingsOpen; flyOut() does so on the same touch when the layout
        // tests FlyOut after Settings. Tested the other way round, the flag would already be false
        // and this tap would take the opening branch.
        settingsButton->runAction(RotateBy::create(0.5, -360));
        flyTo(soundButton, BarY);
        flyTo(menuButton, BarY);
        flyTo(refreshButton, BarY);
        if (showButton) showButton->runAction(MoveTo::create(1.0, ratios_.at(ShowX, ShowY)));
    }
}

// Refresh and menu leave the screen, so the flag is cleared before the buttons are tested.
void SettingsBar::flyOut(Vec2 location) {
    if (!settingsOpen) return;
    settingsOpen = false;
    if (touched(refreshButton, location)) {
        TapSound();
        refreshButton->runAction(barPulse(ratios_.uniform()));
        assert(refresh && "settings bar: the screen gave no refresh");
        replaceWithFade(refresh());
    } else if (touched(menuButton, location)) {
        TapSound();
        menuButton->runAction(barPulse(ratios_.uniform()));
        AdService::showAdMobInterstitial();
        openThroughLoading(ScreenId::Map);
    } else if (touched(soundButton, location)) {
        if (layout_.soundPulses) soundButton->runAction(barPulse(ratios_.uniform()));
        // Switching the sound stays on this screen, so the flag is set again and the three buttons
        // keep answering.
        settingsOpen = true;
        TapSound();
        soundButton->setTexture(switchSound() ? "level_sound.png" : "level_mute.png");
    }
}
