#include "render/draw_source.h"

namespace stage {
namespace {

// A pixman view of a rectangle of a texture's pixels (no copy); `r` is in the picture's
// rows and inside its trim. pixman never writes into a source image, so the const_cast
// only satisfies its signature.
pixman_image_t* wrap(const Texture& t, const PixelRect& r) {
    const Texture::Area& kept = t.trim();
    auto* data = const_cast<std::uint32_t*>(t.pixels()) + static_cast<std::ptrdiff_t>(r.y0 - kept.y) * kept.width +
                 (r.x0 - kept.x);
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, r.width(), r.height(), data, kept.width * 4);
}

}  // namespace

ImageRef DrawSource::make() const {
    if (!picture) {
        ImageRef image(pixman_image_create_solid_fill(&colour));
        if (image.get() && componentAlpha) pixman_image_set_component_alpha(image.get(), 1);
        return image;
    }
    ImageRef image(wrap(*picture, part));
    if (!image.get()) return image;
    if (transform) pixman_image_set_transform(image.get(), &*transform);
    if (smooth) pixman_image_set_filter(image.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    if (padded) pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_PAD);
    return image;
}

pixman_image_t* wrapWhole(Texture& t) {
    if (t.empty()) return nullptr;
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, t.width(), t.height(), t.pixels(), t.width() * 4);
}

}  // namespace stage
