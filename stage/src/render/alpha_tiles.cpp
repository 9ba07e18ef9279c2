/*
 * Sorts a picture's trimmed pixels into square tiles by their alpha and keeps the results as two
 * pixman regions, opaque and blended; tiles that show nothing go in neither. The texture caches
 * one such sorting per generation, so changed pixels make the old one stale.
 */
#include "render/alpha_tiles.h"

#include <algorithm>
#include <vector>

namespace stage {

AlphaTiles::AlphaTiles(const Texture& picture) {
    const Texture::Area& kept = picture.trim();
    std::vector<pixman_box32_t> opaque, blended;
    // Rounds up so a narrow last tile counts: 70 pixels give (70 + 31) / 32 = 3 columns, the last
    // 6 wide.
    const int columns = (kept.width + Side - 1) / Side;
    // Per tile of a row of tiles: all words ORed (0: nothing shows) and all alphas ANDed
    // (0xff: everything hides what is below).
    std::vector<std::uint32_t> any(static_cast<std::size_t>(columns)), all(static_cast<std::size_t>(columns));
    for (int top = 0; top < kept.height; top += Side) {
        const int bottom = std::min(top + Side, kept.height);
        std::fill(any.begin(), any.end(), 0u);
        std::fill(all.begin(), all.end(), 0xffu);
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* row = picture.pixels() + static_cast<std::ptrdiff_t>(y) * kept.width;
            for (int c = 0; c < columns; ++c) {
                std::uint32_t a = 0, b = 0xffu;
                for (int x = c * Side, end = std::min(x + Side, kept.width); x < end; ++x) {
                    a |= row[x];
                    b &= row[x] >> 24;
                }
                any[static_cast<std::size_t>(c)] |= a;
                all[static_cast<std::size_t>(c)] &= b;
            }
        }
        for (int c = 0; c < columns; ++c) {
            // The whole word is tested, not just alpha: a pixel with colour but zero alpha still
            // adds light when blended.
            if (any[static_cast<std::size_t>(c)] == 0) continue;
            // Pixels are indexed from the trimmed corner, so kept.x and kept.y shift the box into
            // the picture's coordinates.
            const pixman_box32_t box{kept.x + c * Side, kept.y + top, kept.x + std::min((c + 1) * Side, kept.width),
                                     kept.y + bottom};
            (all[static_cast<std::size_t>(c)] == 0xffu ? opaque : blended).push_back(box);
        }
    }
    pixman_region32_init_rects(&opaque_, opaque.data(), static_cast<int>(opaque.size()));
    pixman_region32_init_rects(&blended_, blended.data(), static_cast<int>(blended.size()));
}

AlphaTiles::~AlphaTiles() {
    pixman_region32_fini(&opaque_);
    pixman_region32_fini(&blended_);
}

const AlphaTiles* Texture::alphaTiles() const {
    // The first request for a generation only records it; the second sorts, so a picture that
    // changes between draws never pays for sorting.
    if (tilesOf_ != generation_) {
        tilesOf_ = generation_;
        tiles_.reset();
        return nullptr;
    }
    if (!tiles_) tiles_ = std::make_shared<const AlphaTiles>(*this);
    return tiles_.get();
}

void Texture::makeAlphaTiles() const {
    // Recording the generation here lets the next alphaTiles() return these tiles at once.
    tilesOf_ = generation_;
    tiles_ = std::make_shared<const AlphaTiles>(*this);
}

}  // namespace stage
