#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "stage/render/texture.h"

namespace stage {

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int MaxPictureSide = 4096;

// The decoded picture, or the reason it could not be read ("truncated", "not a PNG" …).
[[nodiscard]] std::variant<Texture, std::string> decodePng(const std::filesystem::path& file);
[[nodiscard]] std::variant<Texture, std::string> decodePngBytes(const void* data, std::size_t size);

// Writes the texture as an RGBA PNG; false (and a log line) on failure.
bool writePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace stage
