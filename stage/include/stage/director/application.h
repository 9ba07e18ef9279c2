#pragma once

namespace stage {

// Bits per channel the game asks of the drawing surface.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The game's entry point; a host calls it at the moments of the application's life.
class Application {
public:
    virtual ~Application() = default;

    // Before the drawing surface is made.
    [[nodiscard]] virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace stage
