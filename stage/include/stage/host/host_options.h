#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "stage/base/geometry.h"

namespace stage {

// What the program says about its game, and what the command line says:
// [--headless] [--size WxH] [--resources DIR] [--pictures DIR] [--check-damage] [SCRIPT].
struct HostOptions {
    // Set by the program: the grid the game is laid out on (script points are on it, and
    // the frame has its size unless told otherwise), and the name its messages start with.
    Size designSize;
    std::string program;

    bool headless = false;
    // Headless: every frame is also composed from scratch and compared (see ScriptPlayer).
    bool checkDamage = false;
    std::optional<Size> size;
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
// "PROGRAM: message" on `err`, as every message of a host reads.
void complain(const HostOptions& options, std::ostream& err, std::string_view message);
// The folder named "resources" beside the running executable.
[[nodiscard]] std::filesystem::path defaultResourceFolder();
// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures; empty when neither is known.
[[nodiscard]] std::filesystem::path userPicturesFolder();

}  // namespace stage
