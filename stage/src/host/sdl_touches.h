#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <set>

#include "stage/base/geometry.h"

namespace stage {

// The sizes that place SDL's pointer coordinates in the frame: the window in SDL's own
// units (what mouse events count in) and the frame in pixels.
struct WindowScale {
    SDL_Point window{1, 1};
    SDL_Point frame{1, 1};
};

// Mouse and fingers as touches, for as long as the director takes them. SDL also reports
// each finger as a mouse; those copies are left out, so a tap counts once, and every
// finger is a touch of its own.
class SdlTouches {
public:
    explicit SdlTouches(std::function<WindowScale()> scale) : scale_(std::move(scale)) {}

    void handle(const SDL_Event& e);

private:
    static constexpr int MouseId = 0;

    [[nodiscard]] Vec2 mousePoint(int x, int y) const;
    // Finger positions are fractions of the window, y down.
    [[nodiscard]] Vec2 fingerPoint(const SDL_TouchFingerEvent& f) const;
    int fingerId(SDL_FingerID finger);
    void began(int id, Vec2 at);
    void moved(int id, Vec2 at);
    void ended(int id, Vec2 at);

    std::function<WindowScale()> scale_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<int> down_;  // the touches begun and not yet ended
    int nextFinger_ = 1;
};

}  // namespace stage
