/*
 * Turns SDL mouse and finger events into touches for the director's dispatcher. handle() gives
 * each pointer a small number, 0 for the mouse and 1 upwards for fingers, and converts its
 * position to frame pixels with y up. down_ holds the touches the director accepted, and moves and
 * ends of others are dropped, so the dispatcher never hears of a touch halfway through.
 */
#include "host/sdl_touches.h"

#include <algorithm>

#include "stage/director/director.h"

namespace stage {

void SdlTouches::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                began(MouseId, mousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                moved(MouseId, mousePoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ended(MouseId, mousePoint(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN: began(fingerId(e.tfinger.fingerId), fingerPoint(e.tfinger)); break;
        case SDL_FINGERMOTION: moved(fingerId(e.tfinger.fingerId), fingerPoint(e.tfinger)); break;
        case SDL_FINGERUP:
            ended(fingerId(e.tfinger.fingerId), fingerPoint(e.tfinger));
            // Forgotten after ended() has used the number; if SDL reuses the id, the new touch
            // gets a fresh one.
            fingers_.erase(e.tfinger.fingerId);
            break;
        default: break;
    }
}

Vec2 SdlTouches::mousePoint(int x, int y) const {
    const WindowScale s = scale_();
    // The floor of 1 avoids dividing by zero when the window reports no size.
    const float sx = static_cast<float>(s.frame.x) / static_cast<float>(std::max(s.window.x, 1));
    const float sy = static_cast<float>(s.frame.y) / static_cast<float>(std::max(s.window.y, 1));
    // With a window 400 high and a frame 800 high, y = 100 becomes 800 - 200 = 600.
    return {static_cast<float>(x) * sx, static_cast<float>(s.frame.y) - static_cast<float>(y) * sy};
}

Vec2 SdlTouches::fingerPoint(const SDL_TouchFingerEvent& f) const {
    const SDL_Point p = scale_().frame;
    return {f.x * static_cast<float>(p.x), (1 - f.y) * static_cast<float>(p.y)};
}

int SdlTouches::fingerId(SDL_FingerID finger) {
    // try_emplace leaves a known finger's number alone, so nextFinger_ advances for new fingers
    // only.
    auto [it, added] = fingers_.try_emplace(finger, nextFinger_);
    if (added) ++nextFinger_;
    return it->second;
}

void SdlTouches::began(int id, Vec2 at) {
    Director& d = director();
    // Returning before the insert means a refused press stays refused, even if the director
    // accepts touches again before the finger lifts.
    if (!d.acceptsTouches()) return;
    down_.insert(id);
    d.touchDispatcher().began(id, at, d.activeScene());
}

void SdlTouches::moved(int id, Vec2 at) {
    Director& d = director();
    if (!down_.contains(id) || !d.acceptsTouches()) return;
    d.touchDispatcher().moved(id, at);
}

void SdlTouches::ended(int id, Vec2 at) {
    Director& d = director();
    // Erased before asking the director, so a touch that ends while touches are refused does not
    // stay in down_.
    if (down_.erase(id) == 0) return;
    if (d.acceptsTouches()) d.touchDispatcher().ended(id, at);
}

}  // namespace stage
