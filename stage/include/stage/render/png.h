#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "stage/render/texture.h"

namespace stage {

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int MaxPictureSide = 4096;

// Called with the size a picture declares, before any pixel is decoded; a reason refuses it.
using PictureSizeCheck = std::function<std::optional<std::string>(int width, int height)>;

// The decoded picture, or the reason it could not be read ("truncated", "not a PNG" …).
[[nodiscard]] std::variant<Texture, std::string> decodePngBytes(const void* data, std::size_t size,
                                                                const PictureSizeCheck& check = {});

// Writes the texture as an RGBA PNG; false (and a log line) on failure.
bool writePng(const Texture& texture, const std::filesystem::path& file);
// As writePng, but only into a file that does not exist yet (whole or not at all, as
// writeNewFile), without a log line, and quicker for a somewhat larger file: empty when
// written, else the reason ("File exists", "Permission denied" …).
[[nodiscard]] std::string writeNewPng(const Texture& texture, const std::filesystem::path& file);

}  // namespace stage
