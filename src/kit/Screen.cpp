/*
 * Ties a screen's touch handlers to one listener and logs touch points.
 */
#include "kit/Screen.h"

#include "stage/base/log.h"

using namespace stage;

void Screen::listenToTouches(bool swallow) {
    TouchListener listener;
    listener.swallow = swallow;
    // The handlers are virtual, so these calls reach the overrides of the actual screen.
    listener.onBegan = [this](const Touch& t) { return touchBegan(t); };
    listener.onMoved = [this](const Touch& t) { touchMoved(t); };
    listener.onEnded = [this](const Touch& t) { touchEnded(t); };
    listener.onCancelled = listener.onEnded;
    addTouchListener(std::move(listener));
}

// The format must take two floating-point values, x then y; the compiler's check for non-literal
// formats is off around the call.
void logTouch(const char* format, const Touch& touch) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    log(format, static_cast<double>(touch.location.x), static_cast<double>(touch.location.y));
#pragma GCC diagnostic pop
}
