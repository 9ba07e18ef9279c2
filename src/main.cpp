#include <cstdio>
#include <variant>

#include "app/AppDelegate.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/host/desktop_host.h"
#include "stage/host/headless_host.h"

int main(int argc, char** argv) {
    stage::HostOptions game;
    game.designSize = DesignGrid;
    game.program = "makeover";
    auto parsed = stage::parseHostOptions(argc, argv, game);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr,
                     "makeover: %s\nusage: makeover [--headless] [--size WxH] [--resources DIR] [--pictures DIR] "
                     "[SCRIPT]\n",
                     message->c_str());
        return 2;
    }
    auto& options = std::get<stage::HostOptions>(parsed);
    if (auto problem = stage::unreadableInput(options)) {
        std::fprintf(stderr, "makeover: %s\n", problem->c_str());
        return 2;
    }
    // On the desktop the player's pictures go where the user keeps pictures.
    if (!options.headless && !options.pictures && !stage::userPicturesFolder().empty()) {
        options.pictures = stage::userPicturesFolder() / "Makeover";
    }
    AppDelegate app;
    if (options.headless) {
        stage::HeadlessHost host(options);
        host.setStateReporter(describeGameState);
        return host.run(app);
    }
    stage::DesktopHost host(options);
    return host.run(app);
}
