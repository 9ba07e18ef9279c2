#pragma once

#include "stage/host/host.h"

namespace stage {

// The game in a browser page (WebAssembly): the page's canvas shows the frame as a portrait
// picture in the design grid's shape, centred with bars, refitted when the page changes
// size or turns; the frame is composed at the art's density and the browser scales it to
// the screen's pixels (composed at those with the page parameter ?density=full); mouse and
// fingers become touches; a hidden page sends the game to the background. In the
// stage_web library.
class WebHost final : public Host {
public:
    using Host::Host;
    // The browser owns the frame loop: this hands it over and never returns, unless the
    // game cannot start. The application and the host must live in main().
    int run(Application& app) override;
};

}  // namespace stage
