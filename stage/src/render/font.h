#pragma once

#include <memory>
#include <string_view>

#include "stage/base/color.h"
#include "stage/render/texture.h"

namespace stage {

class FileLocator;

// One TrueType face at one size. Engine-private.
class Font {
public:
    virtual ~Font() = default;
    // One line of UTF-8 text, anti-aliased, in `color`: as wide as the pen travels and as
    // tall as the face's line (ascender to descender). Empty for empty text.
    [[nodiscard]] virtual Texture render(std::string_view utf8, Color4B color) const = 0;
};

// The face for a file of `files` and a size, shared and kept for the rest of the run; null
// (and one log line per file) when the file is missing or not a font.
[[nodiscard]] std::shared_ptr<const Font> loadFont(const FileLocator& files, std::string_view file, float size);

}  // namespace stage
