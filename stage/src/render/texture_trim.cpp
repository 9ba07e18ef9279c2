/*
 * Cuts a picture's stored pixels down to the part that shows plus a one-pixel ring, keeping its
 * full width and height. shownArea finds the box of non-zero words; trimmed shifts that box into
 * whole-picture coordinates, widens it by the ring and copies its overlap with the stored area
 * into a new texture.
 */
#include "stage/render/texture_trim.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace stage {
namespace {

// The bounding box of the kept words that are not 0 (premultiplied, so nothing shows there),
// in the kept pixels' own columns and rows.
Texture::Area shownArea(const Texture& picture) {
    const int w = picture.trim().width, h = picture.trim().height;
    const std::uint32_t* pixels = picture.pixels();
    const auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * w; };
    const auto blank = [&](int y) { return std::all_of(row(y), row(y) + w, [](std::uint32_t p) { return p == 0; }); };
    int top = 0, bottom = h;
    while (top < bottom && blank(top)) ++top;
    // Past this test some row holds a non-zero word, so the loop moving bottom up needs no bound.
    if (top == bottom) return {};
    while (blank(bottom - 1)) --bottom;
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* r = row(y);
        // Only columns outside the span found so far are searched, so later rows can widen it but
        // not shrink it.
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
    const Texture::Area had = picture.trim();
    if (had.empty()) return picture;
    Texture::Area shown = shownArea(picture);
    if (shown.empty()) return Texture(picture.width(), picture.height(), {});
    shown.x += had.x;
    shown.y += had.y;
    // The ring stops at the picture's edges: shown columns 0 to 4 of a 10 wide picture give x0 = 0
    // and x1 = 6.
    const int x0 = std::max(shown.x - 1, 0), y0 = std::max(shown.y - 1, 0);
    const int x1 = std::min(shown.x + shown.width + 1, picture.width());
    const int y1 = std::min(shown.y + shown.height + 1, picture.height());
    const Texture::Area kept{x0, y0, x1 - x0, y1 - y0};
    if (kept == had) return picture;

    // A picture stored cropped without the ring gets it here, transparent.
    const int cx0 = std::max(x0, had.x), cy0 = std::max(y0, had.y);
    const int cx1 = std::min(x1, had.x + had.width), cy1 = std::min(y1, had.y + had.height);
    // When the ring reaches past the stored area, the copy below leaves some words of out
    // unwritten, so forOverwrite is used only if the copy covers all of kept.
    const bool inside = cx0 == x0 && cy0 == y0 && cx1 == x1 && cy1 == y1;
    Texture out = inside ? Texture::forOverwrite(picture.width(), picture.height(), kept)
                         : Texture(picture.width(), picture.height(), kept);
    for (int y = cy0; y < cy1; ++y) {
        std::memcpy(out.pixels() + static_cast<std::ptrdiff_t>(y - y0) * kept.width + (cx0 - x0),
                    picture.pixels() + static_cast<std::ptrdiff_t>(y - had.y) * had.width + (cx0 - had.x),
                    static_cast<std::size_t>(cx1 - cx0) * sizeof(std::uint32_t));
    }
    return out;
}

}  // namespace stage
