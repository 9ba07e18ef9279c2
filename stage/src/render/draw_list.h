#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "stage/render/pixel_rect.h"
#include "stage/render/texture.h"

namespace stage {

// Owns one reference to a pixman image.
class ImageRef {
public:
    ImageRef() = default;
    explicit ImageRef(pixman_image_t* image) : image_(image) {}
    ~ImageRef() {
        if (image_) pixman_image_unref(image_);
    }
    ImageRef(ImageRef&& other) noexcept : image_(std::exchange(other.image_, nullptr)) {}
    ImageRef& operator=(ImageRef&& other) noexcept {
        std::swap(image_, other.image_);
        return *this;
    }
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
    // Another reference to the same image (none for null).
    [[nodiscard]] static ImageRef share(pixman_image_t* image) {
        return ImageRef(image ? pixman_image_ref(image) : nullptr);
    }
    [[nodiscard]] pixman_image_t* get() const { return image_; }

private:
    pixman_image_t* image_ = nullptr;
};

// A pixman region that frees itself.
class Region {
public:
    Region() { pixman_region32_init(&region_); }
    explicit Region(const PixelRect& r);
    ~Region() { pixman_region32_fini(&region_); }
    // pixman's region is a box and a pointer to rectangles it alone owns: it moves by copying.
    Region(Region&& other) noexcept : region_(other.region_) { pixman_region32_init(&other.region_); }
    Region& operator=(Region&& other) noexcept {
        std::swap(region_, other.region_);
        return *this;
    }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    [[nodiscard]] pixman_region32_t* get() { return &region_; }
    [[nodiscard]] bool empty() const { return !pixman_region32_not_empty(&region_); }

private:
    pixman_region32_t region_;
};

// A frame's pixman operations on one target, recorded in order and run together, each
// only where no later one replaces what it wrote: every pixel is written by the topmost
// operation that hides what is below it and by those above that one, never by the ones
// it hides. A screen's backdrop, mostly covered by opaque pictures, then costs what shows
// of it; in WebAssembly, where pixman writes one pixel at a time, that is most of a frame.
//
// Operations read their pictures when the list runs, not when they are added, so the
// pictures must stay as they are until then: that is the caller's duty (debug builds check
// it at the run). A picture that its owner may let go of before that (a scaled copy, which
// the copies drop beyond their budget mid-frame) is held by the operation itself.
class DrawList {
public:
    explicit DrawList(pixman_image_t* target) : target_(target) {}

    struct Composite {
        pixman_op_t op;
        ImageRef source, mask;  // the mask may be null
        int srcX = 0, srcY = 0, maskX = 0, maskY = 0;
        PixelRect box;                        // the target pixels composited, as pixman_image_composite32 has them
        std::shared_ptr<const Texture> keep;  // what the source reads that no one else keeps alive
    };
    // Adds `draw`, which writes only inside `region` (target pixels) and reads `picture`
    // (null if none). `hides`: inside the region, what it writes does not depend on what is below.
    // Without a source (pixman out of memory) it is left out.
    void composite(Composite draw, Region region, bool hides, const Texture* picture);
    // Fills `region` with the premultiplied word `colour`.
    void fill(std::uint32_t colour, Region region);

    // Runs the operations, each where it shows, and empties the list. Whether anything was written.
    bool run();

private:
    struct Op {
        enum class Kind { Composite, Fill } kind;
        Composite draw;            // for a composite
        std::uint32_t colour = 0;  // for a fill
        Region region;             // where it writes; at the run, where it shows
        bool hides = false;
#ifndef NDEBUG
        const Texture* picture = nullptr;  // what the source reads, and that picture's content then
        std::uint64_t generation = 0;
#endif
    };
    pixman_image_t* target_;
    std::vector<Op> ops_;
};

}  // namespace stage
