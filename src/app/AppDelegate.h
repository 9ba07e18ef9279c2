/*
 * Declares the hooks through which the engine gets the surface attributes and reports launch,
 * background and foreground.
 */
#pragma once

#include "stage/director/application.h"

// The game's entry point inside the engine.
class AppDelegate : public stage::Application {
public:
    AppDelegate();
    [[nodiscard]] stage::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
