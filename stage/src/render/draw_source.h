#pragma once

#include <pixman.h>

#include <optional>

#include "render/pixman_refs.h"
#include "stage/render/pixel_rect.h"
#include "stage/render/texture.h"

namespace stage {

// What a draw reads, or masks it with, described rather than made: each thread that draws
// a band of a frame's rows makes its own pixman image of it, as pixman's images are not
// shared between threads.
struct DrawSource {
    const Texture* picture = nullptr;  // null: the solid `colour`
    PixelRect part;                    // of the picture, in its rows and inside its trim
    pixman_color_t colour{};
    bool componentAlpha = false;  // the colour multiplies each channel by its own factor
    std::optional<pixman_transform_t> transform;
    bool smooth = false;  // bilinear samples
    bool padded = false;  // past its edges the picture goes on as its edge pixels, not transparent

    [[nodiscard]] static DrawSource solid(pixman_color_t colour, bool componentAlpha = false) {
        DrawSource s;
        s.colour = colour;
        s.componentAlpha = componentAlpha;
        return s;
    }
    [[nodiscard]] static DrawSource of(const Texture& picture, const PixelRect& part) {
        DrawSource s;
        s.picture = &picture;
        s.part = part;
        return s;
    }
    // Null when pixman is out of memory.
    [[nodiscard]] ImageRef make() const;
};

// A pixman view of all of a texture's pixels, to draw into (none for an empty texture).
[[nodiscard]] pixman_image_t* wrapWhole(Texture& t);

}  // namespace stage
