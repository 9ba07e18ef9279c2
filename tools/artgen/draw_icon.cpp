/*
 * Paints the app icon, a girl's face on a pink gradient, and writes it out as PNG files.
 * writeIcons takes each path, size and shape from iconFiles and hands them to writeIcon, which has
 * drawIcon paint a fresh canvas before saving it. Painting happens on one grid with y up and the
 * origin in the centre, scaled to the pixel size. Later shapes cover earlier ones, so the order of
 * drawing matters.
 */
#include "icon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace artgen {

namespace {

// Drawn on a grid of 200 × 200 units around the centre, the round's radius 94.
constexpr double Round = 94;
// A maskable icon keeps what lies within 40 % of its size from the centre: 80 units.
constexpr double SafeRadius = 80;

const Rgb PinkTop = rgb(0xff9ccf), PinkBottom = rgb(0xff4f9a);
const Rgb Skin = rgb(0xffe0cc), Hair = rgb(0x7a4424), Eye = rgb(0x3a2212);
const Rgb Mouth = rgb(0xe8254f), Cheek = rgb(0xff8fab), Gold = rgb(0xffd23f);

void background(cairo_t* cr, IconShape shape)
{
    if (shape == IconShape::Round)
        ellipse(cr, 0, 0, Round, Round);
    else
        cairo_rectangle(cr, -100, -100, 200, 200);
    fillVgrad(cr, 100, PinkTop, -100, PinkBottom);
    if (shape == IconShape::Round) {
        // The rim spans radii 88.5 to 93.5 (91 with half of 5 either way), so it stays inside the
        // round's edge at 94.
        ellipse(cr, 0, 0, Round - 3, Round - 3);
        set(cr, {1, 1, 1}, 0.55);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// The face, on the round's grid. `small` (a 32-pixel icon or less) keeps only what still
// reads at that size, drawn bolder: hair, face, eyes, smile and the star.
void girl(cairo_t* cr, bool small)
{
    // Hair behind the face: a bob that falls to the shoulders.
    ellipse(cr, 0, 8, 64, 62);
    roundedRect(cr, -64, -52, 128, 70, 20);
    set(cr, Hair);
    cairo_fill(cr);

    ellipse(cr, 0, -6, 46, 52);
    set(cr, Skin);
    cairo_fill(cr);

    // The fringe across the forehead, swept to one side.
    cairo_move_to(cr, -50, 12);
    // The first curve is the fringe's upper edge, left to right; the next two come back along the
    // forehead and meet at (-14, 22).
    cairo_curve_to(cr, -52, 62, 30, 78, 52, 26);
    cairo_curve_to(cr, 36, 38, 4, 40, -14, 22);
    cairo_curve_to(cr, -24, 30, -38, 26, -50, 12);
    cairo_close_path(cr);
    set(cr, Hair);
    cairo_fill(cr);

    const double eyeRx = small ? 9 : 7.5, eyeRy = small ? 11 : 10;
    for (const double x : {-18.0, 18.0}) {
        ellipse(cr, x, -4, eyeRx, eyeRy);
        set(cr, Eye);
        cairo_fill(cr);
        if (small)
            continue;
        ellipse(cr, x + 2.5, -0.5, 2.8, 3.2);
        set(cr, {1, 1, 1});
        cairo_fill(cr);
        ellipse(cr, x * 1.65, -24, 9, 6);
        set(cr, Cheek, 0.7);
        cairo_fill(cr);
    }

    cairo_new_path(cr);
    // With y up, going clockwise from -0.35 to -π + 0.35 passes through the lowest point, which
    // makes the arc a smile.
    cairo_arc_negative(cr, 0, -18, small ? 15 : 14, -0.35, -M_PI + 0.35);
    set(cr, Mouth);
    cairo_set_line_width(cr, small ? 8 : 5.5);
    cairo_stroke(cr);

    star(cr, 50, 50, small ? 24 : 20, small ? 11 : 8.5, 5, -0.2);
    set(cr, Gold);
    cairo_fill_preserve(cr);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, small ? 4 : 3);
    cairo_stroke(cr);
    if (!small) {
        star(cr, -56, 44, 9, 3.5, 4);
        set(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

bool writeIcon(const std::filesystem::path& file, int size, IconShape shape)
{
    Canvas c(size, size, 0, 0);
    drawIcon(c, shape);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Cairo keeps the first error in its context, so one check after drawing covers every call
    // before it.
    if (cairo_status(c.cr()) != CAIRO_STATUS_SUCCESS || !c.savePng(file.string())) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

void drawIcon(Canvas& c, IconShape shape)
{
    cairo_t* cr = c.cr();
    Saved saved(cr);
    const int size = std::min(c.width(), c.height());
    cairo_scale(cr, size / 200.0, size / 200.0);
    background(cr, shape);
    // The background is already painted, so only the face shrinks: a point 94 units out lands at
    // 80, while the pink still fills the square.
    if (shape == IconShape::FullBleed)
        cairo_scale(cr, SafeRadius / Round, SafeRadius / Round);
    // The limit is in pixels, not grid units: 32 gets the bold face, 48 the detailed one.
    girl(cr, size <= 32);
}

std::vector<IconFile> iconFiles()
{
    std::vector<IconFile> files;
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        files.push_back({"hicolor/" + side + "x" + side + "/apps/makeover.png", size, IconShape::Round});
    }
    files.push_back({"window.png", 128, IconShape::Round});
    files.push_back({"web/icon-32.png", 32, IconShape::Round});
    files.push_back({"web/icon-192.png", 192, IconShape::Round});
    files.push_back({"web/icon-512.png", 512, IconShape::Round});
    files.push_back({"web/icon-maskable-512.png", 512, IconShape::FullBleed});
    files.push_back({"web/apple-touch-icon-180.png", 180, IconShape::FullBleed});
    return files;
}

bool writeIcons(const std::filesystem::path& dir)
{
    bool ok = true;
    // writeIcon stands before ok, so one failure does not stop the remaining files from being
    // written.
    for (const IconFile& f : iconFiles())
        ok = writeIcon(dir / f.path, f.size, f.shape) && ok;
    return ok;
}

}  // namespace artgen
