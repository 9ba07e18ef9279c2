/*
 * Cuts a decoded picture down to the box that shows something plus a border of one pixel, while
 * its full size stays the same. The box is found first; the picture then comes back unchanged,
 * without pixels when nothing shows, or as a copy of the kept rows.
 */
#include "stage/render/texture_trim.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace stage {
namespace {

// The bounding box of the words that are not 0 (premultiplied, so nothing shows there).
Texture::Area shownArea(const Texture& picture) {
    // Rows are stepped by the full width, which holds only for a picture not trimmed yet.
    const int w = picture.width(), h = picture.height();
    const std::uint32_t* pixels = picture.pixels();
    const auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * w; };
    const auto blank = [&](int y) { return std::all_of(row(y), row(y) + w, [](std::uint32_t p) { return p == 0; }); };
    int top = 0, bottom = h;
    while (top < bottom && blank(top)) ++top;
    // Beyond this point some row is not blank, so the scan from the bottom needs no bound.
    if (top == bottom) return {};
    while (blank(bottom - 1)) --bottom;
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* r = row(y);
        // Only columns outside the box found so far are read: with left at 3, later rows look at
        // columns 0 to 2.
        for (int x = 0; x < left; ++x) {
            if (r[x]) left = x;
        }
        for (int x = w - 1; x >= right; --x) {
            if (r[x]) right = x + 1;
        }
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

Texture trimmed(Texture picture) {
    assert(picture.trim() == (Texture::Area{0, 0, picture.width(), picture.height()}) && "texture: trimmed twice");
    if (picture.empty()) return picture;
    const Texture::Area shown = shownArea(picture);
    if (shown.empty()) return Texture(picture.width(), picture.height(), {});
    // A shown span from x 5, 10 wide, in a picture 64 wide is kept from 4 up to 16, so 12 columns;
    // at the picture's edge the border is dropped.
    const int x0 = std::max(shown.x - 1, 0), y0 = std::max(shown.y - 1, 0);
    const int x1 = std::min(shown.x + shown.width + 1, picture.width());
    const int y1 = std::min(shown.y + shown.height + 1, picture.height());
    const Texture::Area kept{x0, y0, x1 - x0, y1 - y0};
    if (kept == picture.trim()) return picture;

    Texture out(picture.width(), picture.height(), kept);
    for (int y = 0; y < kept.height; ++y) {
        std::memcpy(out.pixels() + static_cast<std::ptrdiff_t>(y) * kept.width,
                    picture.pixels() + static_cast<std::ptrdiff_t>(y0 + y) * picture.width() + x0,
                    static_cast<std::size_t>(kept.width) * sizeof(std::uint32_t));
    }
    return out;
}

}  // namespace stage
