#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "stage/base/geometry.h"

namespace stage {

// What the command line says: [--headless] [--size WxH] [--resources DIR] [SCRIPT].
struct HostOptions {
    bool headless = false;
    std::optional<Size> size;
    std::filesystem::path resources;
    std::optional<std::filesystem::path> script;
};

// The options, or the message for a command line that makes no sense.
[[nodiscard]] std::variant<HostOptions, std::string> parseHostOptions(int argc, char** argv);
// The folder named "resources" beside the running executable.
[[nodiscard]] std::filesystem::path defaultResourceFolder();

}  // namespace stage
