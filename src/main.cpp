/*
 * Reads the command line, answers version and help requests, and otherwise runs one AppDelegate on
 * a headless or a desktop host. The exit status from play is 2 for bad arguments or unreadable
 * input, 0 after version or help, and else what the host's run returns.
 */
#include <cstdio>
#include <iostream>
#include <variant>

#include "app/AppDelegate.h"
#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/host/desktop_host.h"
#include "stage/host/headless_host.h"
#include "stage/host/stop_on_error.h"

namespace {

constexpr const char* Program = "makeover";

int play(int argc, char** argv) {
    stage::HostOptions game;
    game.designSize = DesignGrid;
    game.program = Program;
    game.installedResources = MAKEOVER_INSTALLED_RESOURCES;
    game.windowIcon = "window-icon.png";
    auto parsed = stage::parseHostOptions(argc, argv, game);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        const std::string usage = stage::hostUsage(game);
        // Only the first line of the usage goes out; without a newline, find gives npos and substr
        // keeps the whole text.
        std::fprintf(stderr, "makeover: %s\n%s (--help says more)\n", message->c_str(),
                     usage.substr(0, usage.find('\n')).c_str());
        return 2;
    }
    // A reference into parsed, so the pictures folder set further down is stored there and reaches
    // the host.
    auto& options = std::get<stage::HostOptions>(parsed);
    if (options.request == stage::HostRequest::Version) {
        std::printf("makeover %s\n", MAKEOVER_VERSION);
        return 0;
    }
    if (options.request == stage::HostRequest::Help) {
        std::printf(
            "Makeover %s: a makeover game for children, in a window or headless with a script.\n%s"
            "Without --headless, SCRIPT is not read. The pictures go to --pictures DIR, else\n"
            "$XDG_PICTURES_DIR/Makeover or ~/Pictures/Makeover (headless: nowhere unless given).\n",
            MAKEOVER_VERSION, stage::hostUsage(options).c_str());
        return 0;
    }
    // Comes after version and help, so those two still answer when an input cannot be read.
    if (auto problem = stage::unreadableInput(options)) {
        std::fprintf(stderr, "makeover: %s\n", problem->c_str());
        return 2;
    }
    // On the desktop the player's pictures go where the user keeps pictures.
    if (!options.headless && !options.pictures && !stage::userPicturesFolder().empty()) {
        options.pictures = stage::userPicturesFolder() / "Makeover";
    }
    // Declared before either host, so it outlives the host that runs it.
    AppDelegate app;
    if (options.headless) {
        stage::HeadlessHost host(options);
        host.setStateReporter(describeGameState);
        return host.run(app);
    }
    stage::DesktopHost host(options);
    return host.run(app);
}

}  // namespace

int main(int argc, char** argv) {
    return stage::stopOnError(Program, std::cerr, [&] { return play(argc, argv); });
}
