#pragma once

#include "stage/input/touch.h"
#include "stage/scene/layer.h"

// What every screen of the game is: a layer alone in its scene, with one single-touch
// listener bound to its three handlers.
class Screen : public stage::Layer {
protected:
    // Adds the listener; the last step of every build. Only the loading screen and the
    // activity screens swallow touches.
    void listenToTouches(bool swallow);

    // Claims the touch, as every screen does, so the rest of it comes back here.
    virtual bool touchBegan(const stage::Touch&) { return true; }
    virtual void touchMoved(const stage::Touch&) {}
    // Also for a cancelled touch: a finger taken away lets go like a lifted one.
    virtual void touchEnded(const stage::Touch&) {}
};

// A touch location in a screen's diagnostic format, e.g. "POSX %3.0f,POSY %3.0f".
void logTouch(const char* format, const stage::Touch& touch);
