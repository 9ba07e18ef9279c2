/*
 * Registers the game's screens, starts the engine on the loading screen at 60 frames a second, and
 * halts animation and music while the game is in the background.
 */
#include "app/AppDelegate.h"

#include "app/ScreenTable.h"
#include "platform/AdService.h"
#include "platform/AudioService.h"
#include "stage/director/director.h"

using namespace stage;

// Done on construction, so the table is in place before launch asks for a screen by id.
AppDelegate::AppDelegate() { useScreenTable(screenTable()); }

SurfaceAttributes AppDelegate::surfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director& d = director();
    // A view that is already set is kept.
    if (!d.view()) d.setView(View::create("My Game"));
    d.setDisplayStats(false);
    d.setAnimationInterval(1.0 / 60);
    AdService::hideBanner(1);
    // No design resolution: every screen scales itself to the visible size.
    d.runWithScene(createScene(ScreenId::Loading));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().stopAnimation();
    AudioService::pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    director().startAnimation();
    AudioService::resumeMusic();
}
