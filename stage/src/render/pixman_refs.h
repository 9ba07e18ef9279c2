#pragma once

#include <pixman.h>

#include <cstdint>
#include <utility>

#include "stage/render/pixel_rect.h"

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

}  // namespace stage
