#pragma once

#include "stage/director/application.h"
#include "stage/host/host_options.h"

namespace stage {

// The game in a browser page (WebAssembly): the page's canvas shows the frame as a portrait
// picture in the design grid's shape, centred with bars, sharp at the screen's pixel
// density and refitted when the page changes size or turns; mouse and fingers become
// touches; a hidden page sends the game to the background. In the stage_web library.
class WebHost {
public:
    explicit WebHost(HostOptions options) : options_(std::move(options)) {}

    // The browser owns the frame loop: this hands it over and never returns, unless the
    // game cannot start (then 1). The application and the host must live in main().
    int run(Application& app);

private:
    HostOptions options_;
};

}  // namespace stage
