#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "stage/render/texture.h"

namespace stage {

class PngRowReader;

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int MaxPictureSide = 4096;

// Decoding a slice at a time (PngRows, FittedPngRows) within a budget of pixels: what
// opening a file costs however small its picture (reading it, the decoder's set-up), and
// how many rows of `width` pixels fit in `pixels`, one at least and no more than are left.
inline constexpr std::size_t OpenFilePixels = 1u << 13;
[[nodiscard]] int rowsWithin(std::size_t pixels, int width, int rowsLeft);

// Called with the size a picture declares, before any pixel is decoded; a reason refuses it.
using PictureSizeCheck = std::function<std::optional<std::string>(int width, int height)>;

// The decoded picture, or the reason it could not be read ("truncated", "not a PNG" …).
[[nodiscard]] std::variant<Texture, std::string> decodePngBytes(const void* data, std::size_t size,
                                                                const PictureSizeCheck& check = {});

// A PNG decoded some rows at a time, where decoding must share the frame with everything
// else (the page, which has no threads): what PngRows and FittedPngRows share.
class PngInSteps {
public:
    PngInSteps(const PngInSteps&) = delete;
    PngInSteps& operator=(const PngInSteps&) = delete;

    // The stored rows' width (what a row costs) and how many are still to come.
    [[nodiscard]] int width() const;
    [[nodiscard]] int rowsLeft() const;
    // Decodes up to `rows` more stored rows (an interlaced picture all at once); whether
    // the picture is done (or has failed).
    bool decode(int rows);
    // Once done: the picture, or why it could not be read ("not read to its end" before).
    [[nodiscard]] std::variant<Texture, std::string> take();

protected:
    explicit PngInSteps(std::unique_ptr<PngRowReader> reader);
    ~PngInSteps();

private:
    std::unique_ptr<PngRowReader> reader_;
};

// The picture decodePngBytes gives, in steps. The header, the page and the size check are
// read at once; the bytes must outlive it.
class PngRows : public PngInSteps {
public:
    PngRows(const void* data, std::size_t size, const PictureSizeCheck& check = {});
};

// Writes the texture as an RGBA PNG; false (and a log line) on failure.
bool writePng(const Texture& texture, const std::filesystem::path& file);
// As writePng, but only into a file that does not exist yet (whole or not at all, as
// writeNewFile), without a log line, and quicker for a somewhat larger file: empty when
// written, else the reason ("File exists", "Permission denied" …).
[[nodiscard]] std::string writeNewPng(const Texture& texture, const std::filesystem::path& file);

}  // namespace stage
