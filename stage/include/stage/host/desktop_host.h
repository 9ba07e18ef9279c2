#pragma once

#include "stage/host/host.h"

namespace stage {

// A window on the desktop (SDL2): mouse and touch screen become touches, frames are
// drawn at the animation interval, composed at the art's density and scaled to the
// window's pixels (all of them with --full-density), minimising sends the game to the
// background. F11 switches between the whole screen and a window; F12 writes a screenshot
// of the frame into the working folder.
class DesktopHost final : public Host {
public:
    using Host::Host;
    // 1 also when no window can be opened.
    int run(Application& app) override;
};

}  // namespace stage
