#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "stage/render/texture.h"

// The pictures the game keeps for the player, in the folder the host keeps pictures in.
// Each is named by the date and time it was taken and a number within that second
// ("makeover-20261224-093015-1.png"), so no picture ever replaces another. Nothing here
// throws, logs or touches the director: the camera keeps pictures off the frame.

// How much the album may hold: never more pictures than this, and never the disk's last bytes.
struct AlbumLimits {
    std::size_t mostPictures = 2000;
    std::uintmax_t spareBytes = std::uintmax_t{512} << 20;
};

// What became of a picture: kept as `file`, or not, for `reason`; `full` when the album
// had no room for it (a grown-up can make some), else the folder failed.
struct Keeping {
    std::filesystem::path file;
    std::string reason;
    bool full = false;
};

// The moment pictures taken now are named by ("YYYYMMDD-HHMMSS"), from the director's calendar.
[[nodiscard]] std::string momentNow();

// Writes a new picture taken at `moment` into `folder`, whole or not at all.
[[nodiscard]] Keeping keepPicture(const stage::Texture& picture, const std::filesystem::path& folder,
                                  const std::string& moment, const AlbumLimits& limits);

// The pictures kept in `folder` so far, newest first. Only regular files named as
// keepPicture names them count: whatever else the folder holds is not the game's. A folder
// that cannot be read (but one that is not there yet) sets `error`.
[[nodiscard]] std::vector<std::filesystem::path> keptPictures(const std::filesystem::path& folder, std::error_code& ec);

// Deletes a kept picture: empty when it is gone, else the reason.
[[nodiscard]] std::string deletePicture(const std::filesystem::path& file);
