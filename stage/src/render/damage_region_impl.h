/*
 * Ties the pixman region's set-up and release to one object's lifetime, uncopyable so that its
 * rectangles are freed once.
 */
#pragma once

#include <pixman.h>

#include "stage/render/damage_region.h"

namespace stage {

struct DamageRegion::Impl {
    Impl() { pixman_region32_init(&region); }
    ~Impl() { pixman_region32_fini(&region); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    pixman_region32_t region;
};

}  // namespace stage
