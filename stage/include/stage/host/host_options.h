#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "stage/base/geometry.h"

namespace stage {

// What the command line asks of the program besides playing.
enum class HostRequest { Play, Help, Version };

// What the program says about its game, and what the command line says (hostUsage lists it).
struct HostOptions {
    // Set by the program: the grid the game is laid out on (script points are on it, and
    // the frame has its size unless told otherwise), and the name its messages start with.
    Size designSize;
    std::string program;
    // Where an install puts the resources, relative to the executable's folder (the build's
    // "resources" beside it comes first), and the window's icon among them (none if empty).
    std::filesystem::path installedResources;
    std::string windowIcon;

    HostRequest request = HostRequest::Play;
    bool headless = false;
    bool fullscreen = false;  // the desktop's whole screen, not a window on it
    // Headless: every frame is also composed from scratch and compared (see ScriptPlayer).
    bool checkDamage = false;
    // Headless: every frame is timed, and at the end the run's figures and this many of the
    // worst frames are printed (FrameTimes).
    std::optional<int> frameTimes;
    std::optional<Size> size;
    // A window or page composes at the screen's own density, not at the art's.
    bool fullDensity = false;
    std::filesystem::path resources;
    std::optional<std::filesystem::path> pictures;  // where the player's pictures go
    std::optional<std::filesystem::path> script;
};

// The program's options with the command line's on top, or the message for a command
// line that makes no sense.
[[nodiscard]] std::variant<HostOptions, std::string> parseHostOptions(int argc, char** argv, HostOptions program);
// Why the resource folder or the script cannot be read, if so: checked before the game
// starts, so that a mistyped path is an error and not a game without pictures.
[[nodiscard]] std::optional<std::string> unreadableInput(const HostOptions& options);
// The usage line, then a line for each option: what --help prints.
[[nodiscard]] std::string hostUsage(const HostOptions& options);
// "PROGRAM: message" on `err`, as every message of a host reads.
void complain(const HostOptions& options, std::ostream& err, std::string_view message);
// The folder named "resources" beside the running executable if there is one (a build),
// else `installed` from the executable's folder when given (an install).
[[nodiscard]] std::filesystem::path defaultResourceFolder(const std::filesystem::path& installed = {});
// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures; empty when neither is known.
[[nodiscard]] std::filesystem::path userPicturesFolder();

}  // namespace stage
