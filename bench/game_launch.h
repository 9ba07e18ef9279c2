#pragma once

// The game launched afresh at a screen size, as the benchmarks of its screens start it; returns
// the application it launched.
#include "app/AppDelegate.h"
#include "kit/GameState.h"
#include "stage/director/director.h"

inline AppDelegate& launchGame(stage::Size screen) {
    resetGameState();
    stage::director().reset();
    stage::director().files().setRoot(MAKEOVER_RESOURCE_DIR);
    stage::director().setFrameSize(screen);
    static AppDelegate app;
    app.applicationDidFinishLaunching();
    return app;
}
