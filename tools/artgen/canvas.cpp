/*
 * Sets up a cairo surface in design units and supplies the shapes, gradients, text and glossy
 * buttons drawn on it. Shape functions only add a path; a later fill or stroke paints it and,
 * unless it preserves, clears it. Colour, line width and transform persist in the context between
 * calls, so helpers that change the transform wrap the change in Saved.
 */
#include "canvas.hpp"

#include <cmath>

namespace artgen {

// t is not clamped: 0 gives a, 1 gives b, and mixing 0.2 with 1.0 at 0.5 gives 0.6.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

// The class declares surface_ before cr_, so the surface exists when cairo_create needs it. Keep
// that order.
Canvas::Canvas(int w, int h, double px, double py)
    : w_(w), h_(h), px_(px), py_(py), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_))
{
    // Design units with y up, centred on (px, py).
    cairo_translate(cr_, w / 2.0, h / 2.0);
    // Points pass through these transforms last call first. On a 200 x 100 picture centred on
    // (397, 836), design (407, 846) becomes (10, 10), then (10, -10), then pixel (110, 40).
    cairo_scale(cr_, 1.0, -1.0);
    cairo_translate(cr_, -px, -py);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::string& path) const
{
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    // The saved state does not include the path, so the ellipse survives the restore, and a later
    // stroke has an even width instead of one stretched by rx and ry. Neither radius may be zero,
    // as cairo rejects such a scale.
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Larger radii would make the corner arcs overlap: a 100 x 40 box asked for 30 gets 20, which
    // rounds its short ends fully.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double x, double y, double rOut, double rIn, int points, double rot)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners; five points make ten steps of
        // 36 degrees.
        const double a = M_PI / 2 + rot + i * M_PI / points;
        const double r = (i % 2 == 0) ? rOut : rIn;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x - 1.3 * s, y - 0.1 * s, x - 0.9 * s, y + 1.0 * s, x, y + 0.45 * s);
    cairo_curve_to(cr, x + 0.9 * s, y + 1.0 * s, x + 1.3 * s, y - 0.1 * s, x, y - s);
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width)
{
    set(cr, fill);
    cairo_fill_preserve(cr);
    set(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillVgrad(cairo_t* cr, double y0, Rgb c0, double y1, Rgb c1, bool preserve)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c1.r, c1.g, c1.b);
    // The context takes its own reference, so the pattern can be released below. The gradient
    // stays the current source, so set a colour before the next fill.
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha)
{
    // Call this with no path pending: the arc would join on to it and the fill would paint it too.
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

static void selectFont(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size, bool bold)
{
    Saved sv(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The advance is how far the pen moves, so it counts spaces that leave no ink.
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill, Rgb outline,
          double outlineWidth, bool bold)
{
    Saved sv(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);  // glyphs upright on the y-up canvas
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the advance across and the inked box vertically. A y_bearing of -30 with height 40
    // puts the baseline at 10, so the ink spans -20 to 20.
    cairo_move_to(cr, -e.x_advance / 2, -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        set(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // The outline goes first because the fill then covers its inner half: a width of 6 shows
        // as about 3 around the glyphs.
        cairo_stroke_preserve(cr);
    }
    set(cr, fill);
    cairo_fill(cr);
}

void candyCircle(cairo_t* cr, double x, double y, double r, Rgb base)
{
    softShadow(cr, x + 2, y - 5, r * 1.02, r * 1.0, 0.35);
    ellipse(cr, x, y, r - 2, r - 2);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
    // Smaller than the white disc, so a rim stays: at r = 50 the disc is 48 and the body 43,
    // leaving 5.
    ellipse(cr, x, y, r * 0.86, r * 0.86);
    fillVgrad(cr, y + r, lighter(base, 0.35), y - r, darker(base, 0.15));
    ellipse(cr, x, y + r * 0.38, r * 0.6, r * 0.34);
    set(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
}

void candyRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base)
{
    softShadow(cr, x + 2, y - 5, w * 0.55, h * 0.58, 0.3);
    roundedRect(cr, x - w / 2 + 2, y - h / 2 + 2, w - 4, h - 4, radius);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
    // The inset follows the shorter side. For 200 x 100 it is 8, so a body of 184 x 84 sits in a
    // white card of 196 x 96.
    const double in = std::min(w, h) * 0.08;
    roundedRect(cr, x - w / 2 + in, y - h / 2 + in, w - 2 * in, h - 2 * in, radius - in / 2);
    fillVgrad(cr, y + h / 2, lighter(base, 0.35), y - h / 2, darker(base, 0.15));
    roundedRect(cr, x - w / 2 + 2 * in, y + 0.05 * h, w - 4 * in, h / 2 - 2 * in, radius);
    set(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

}  // namespace artgen
