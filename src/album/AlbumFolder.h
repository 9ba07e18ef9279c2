#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "stage/render/texture.h"

// The pictures the game keeps for the player, in the folder the host keeps pictures in.
// Each is named by the date and time it was taken and a number within that second
// ("makeover-20261224-093015-1.png"), so no picture ever replaces another.

// Writes a new picture; the file, or the reason it could not be kept (also logged once,
// naming the folder).
std::variant<std::filesystem::path, std::string> keepPicture(const stage::Texture& picture);

// The pictures kept so far, newest first. Only regular files named as keepPicture names
// them count: whatever else the folder holds is not the game's.
[[nodiscard]] std::vector<std::filesystem::path> keptPictures();
