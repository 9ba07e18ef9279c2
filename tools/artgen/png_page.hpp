// Pictures written cropped to what shows, as image tools write a cropped layer: the PNG
// holds the visible pixels only, with the whole picture's size in a vpAg chunk (the
// virtual page) and the crop's place on it in oFFs. Reading gives the whole picture back.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// The box of the pixels that show (alpha above 0), widened by one transparent pixel where
// the picture has room: what a loader keeps of the whole picture.
struct Crop {
    int x = 0, y = 0, width = 0, height = 0;
};
Crop visibleCrop(cairo_surface_t* picture);

// Writes the picture cropped to visibleCrop; a picture that shows to its edges is written
// whole, without the two chunks.
bool saveCroppedPng(cairo_surface_t* picture, const std::string& path);

// Reads a PNG, placing a cropped one at its offset on its page. Null status surface on failure
// (check with cairo_surface_status).
cairo_surface_t* loadPagedPng(const std::string& path);

}  // namespace artgen
