#pragma once

#include "stage/director/application.h"
#include "stage/host/host_options.h"

namespace stage {

// A window on the desktop (SDL2): mouse and touch screen become touches, frames are
// drawn at the animation interval, minimising sends the game to the background.
// F12 writes a screenshot into the working folder.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options) : options_(std::move(options)) {}

    // Returns the process exit status; 1 when no window can be opened.
    int run(Application& app);

private:
    HostOptions options_;
};

}  // namespace stage
