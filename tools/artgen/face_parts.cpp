#include "face_parts.hpp"

#include <cmath>

namespace artgen {

using namespace face;

double eye_x(Side s) { return s == Side::left ? cx - eye_dx : cx + eye_dx; }

// Outer corner direction: -1 for the left eye, +1 for the right one.
static double outward(Side s) { return s == Side::left ? -1 : 1; }

void eye_path(cairo_t* cr, double x, double y, double grow)
{
    const double rx = eye_rx + grow, ry = eye_ry + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - rx, y);
    cairo_curve_to(cr, x - rx * 0.6, y + ry * 1.3, x + rx * 0.6, y + ry * 1.3, x + rx, y);
    cairo_curve_to(cr, x + rx * 0.6, y - ry * 1.25, x - rx * 0.6, y - ry * 1.25, x - rx, y);
    cairo_close_path(cr);
}

// Upper lid from the inner to the outer corner of one eye.
static void upper_lid(cairo_t* cr, Side s, double lift)
{
    const double x = eye_x(s), o = outward(s);
    cairo_move_to(cr, x - o * eye_rx, eye_y + lift * 0.3);
    cairo_curve_to(cr, x - o * eye_rx * 0.6, eye_y + eye_ry * 1.3 + lift, x + o * eye_rx * 0.6,
                   eye_y + eye_ry * 1.3 + lift, x + o * eye_rx, eye_y + lift * 0.3);
}

void face_path(cairo_t* cr)
{
    // Round forehead, softly narrowing to the chin.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - rx, cy + 40);
    cairo_curve_to(cr, cx - rx, cy + ry * 1.2, cx + rx, cy + ry * 1.2, cx + rx, cy + 40);
    cairo_curve_to(cr, cx + rx, cy - 170, cx + 90, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx - 90, cy - ry, cx - rx, cy - 170, cx - rx, cy + 40);
    cairo_close_path(cr);
}

void draw_neck(cairo_t* cr, const Girl& g)
{
    cairo_move_to(cr, cx - 62, 260);
    cairo_line_to(cr, cx - 70, 60);
    cairo_line_to(cr, cx + 70, 60);
    cairo_line_to(cr, cx + 62, 260);
    cairo_close_path(cr);
    set(cr, darker(g.skin, 0.08));
    cairo_fill(cr);
}

void draw_face_skin(cairo_t* cr, const Girl& g)
{
    const Rgb line = darker(g.skin, 0.3);
    for (double o : {-1.0, 1.0}) {
        ellipse(cr, cx + o * ear_dx, ear_y, 28, 44);
        fill_stroke(cr, g.skin, line, 3);
        ellipse(cr, cx + o * (ear_dx - 4), ear_y, 13, 26);
        set(cr, darker(g.skin, 0.12));
        cairo_fill(cr);
    }
    face_path(cr);
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 40, cy + 60, 40, cx, cy, ry * 1.1);
        const Rgb a = lighter(g.skin, 0.12), b = darker(g.skin, 0.06);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
    set(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Nose: a small shaded curve.
    cairo_move_to(cr, cx - 16, nose_y - 4);
    cairo_curve_to(cr, cx - 6, nose_y - 14, cx + 6, nose_y - 14, cx + 16, nose_y - 4);
    set(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, cx, nose_y + 6, 9, 6);
    set(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void draw_eye_whites(cairo_t* cr)
{
    for (Side s : {Side::left, Side::right}) {
        eye_path(cr, eye_x(s), eye_y);
        fill_stroke(cr, {1, 1, 1}, rgb(0xd8c8d0), 2);
    }
}

void draw_irises(cairo_t* cr, Rgb iris)
{
    for (Side s : {Side::left, Side::right}) {
        const double x = eye_x(s), y = eye_y - 2;
        Saved sv(cr);
        eye_path(cr, x, eye_y, 1);
        cairo_clip(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 4, x, y, iris_r);
        const Rgb in = lighter(iris, 0.35), out = darker(iris, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
        ellipse(cr, x, y, iris_r, iris_r);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        ellipse(cr, x, y, 12, 12);
        set(cr, rgb(0x1a1020));
        cairo_fill(cr);
        ellipse(cr, x + 9, y + 10, 7, 7);
        set(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
        ellipse(cr, x - 9, y - 9, 3.5, 3.5);
        cairo_fill(cr);
    }
}

void draw_liner(cairo_t* cr, Rgb colour, double width, bool wing)
{
    for (Side s : {Side::left, Side::right}) {
        upper_lid(cr, s, 1);
        if (wing) {
            const double x = eye_x(s), o = outward(s);
            cairo_line_to(cr, x + o * (eye_rx + 18), eye_y + 16);
        }
        set(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

void draw_lashes(cairo_t* cr, Rgb colour, int style)
{
    const int count = 4 + style % 3;
    const double len = 14 + 3 * (style % 4);
    for (Side s : {Side::left, Side::right}) {
        const double x = eye_x(s), o = outward(s);
        for (int i = 0; i < count; ++i) {
            const double t = 0.35 + 0.65 * i / (count - 1);  // toward the outer corner
            const double bx = x + o * eye_rx * (t * 2 - 1) * 0.95;
            const double by = eye_y + eye_ry * 0.98 * std::sqrt(std::max(0.0, 1 - std::pow(t * 2 - 1, 2))) + 2;
            const double l = len * (0.7 + 0.5 * t);
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + o * l * 0.2, by + l * 0.6, bx + o * l * 0.6, by + l * 0.9, bx + o * l * 0.9,
                           by + l);
        }
        set(cr, colour);
        cairo_set_line_width(cr, 3.5 + style % 2);
        cairo_stroke(cr);
        upper_lid(cr, s, 2);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void draw_shadow(cairo_t* cr, Rgb colour)
{
    for (Side s : {Side::left, Side::right}) {
        const double x = eye_x(s);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - eye_rx - 4, eye_y + 2);
        cairo_curve_to(cr, x - eye_rx * 0.6, eye_y + eye_ry * 1.3 + 4, x + eye_rx * 0.6, eye_y + eye_ry * 1.3 + 4,
                       x + eye_rx + 4, eye_y + 2);
        cairo_curve_to(cr, x + eye_rx * 0.7, eye_y + eye_ry * 1.95, x - eye_rx * 0.7, eye_y + eye_ry * 1.95,
                       x - eye_rx - 4, eye_y + 2);
        cairo_close_path(cr);
        set(cr, colour, 0.7);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, x - 30 + 15 * i, eye_y + eye_ry * 1.2 + 6 + (i % 2) * 4, 2.2, 2.2);
            set(cr, {1, 1, 1}, 0.7);
            cairo_fill(cr);
        }
    }
}

// Brow centre line of the left brow, inner end first; the right is mirrored.
static void brow_point(double t, int style, double& x, double& y)
{
    const double arch = style == 2 ? 6 : style == 4 ? 20 : 14;
    const double x0 = 338, y0 = 506, x3 = 208, y3 = 514;
    const double x1 = 300, y1 = 522 + arch * 0.6, x2 = 240, y2 = 528 + arch;
    const double u = 1 - t;
    x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
}

void draw_brows(cairo_t* cr, Rgb colour, int style)
{
    const double thick = style == 2 ? 22 : style == 3 ? 18 : 14;
    const int n = 24;
    for (double mirror : {1.0, -1.0}) {
        cairo_new_sub_path(cr);
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i <= n; ++i) {
                const double t = pass == 0 ? double(i) / n : double(n - i) / n;
                double x, y;
                brow_point(t, style, x, y);
                const double w = thick * (style == 4 ? 1.0 - 0.75 * t : 1.0 - 0.6 * t * t) / 2;
                const double yy = pass == 0 ? y + w : y - w;
                const double xx = mirror > 0 ? x : 2 * cx - x;
                cairo_line_to(cr, xx, yy);
            }
        }
        cairo_close_path(cr);
    }
    set(cr, colour);
    cairo_fill(cr);
}

static void lips_path(cairo_t* cr)
{
    const double x = mouth_x, y = mouth_y;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 56, y);
    cairo_curve_to(cr, x - 40, y + 14, x - 22, y + 26, x - 12, y + 24);
    cairo_curve_to(cr, x - 6, y + 23, x - 2, y + 18, x, y + 17);
    cairo_curve_to(cr, x + 2, y + 18, x + 6, y + 23, x + 12, y + 24);
    cairo_curve_to(cr, x + 22, y + 26, x + 40, y + 14, x + 56, y);
    cairo_curve_to(cr, x + 40, y - 24, x + 20, y - 30, x, y - 30);
    cairo_curve_to(cr, x - 20, y - 30, x - 40, y - 24, x - 56, y);
    cairo_close_path(cr);
}

void draw_lips(cairo_t* cr, Rgb colour, bool gloss)
{
    lips_path(cr);
    fill_stroke(cr, colour, darker(colour, 0.3), 2.5);
    cairo_move_to(cr, mouth_x - 54, mouth_y);
    cairo_curve_to(cr, mouth_x - 20, mouth_y - 6, mouth_x + 20, mouth_y - 6, mouth_x + 54, mouth_y);
    set(cr, darker(colour, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (gloss) {
        ellipse(cr, mouth_x + 14, mouth_y - 16, 14, 5);
        set(cr, {1, 1, 1}, 0.6);
        cairo_fill(cr);
    }
}

void draw_blush(cairo_t* cr, Rgb colour, double alpha)
{
    for (double o : {-1.0, 1.0}) {
        Saved s(cr);
        cairo_translate(cr, cx + o * cheek_dx, cheek_y);
        cairo_scale(cr, 56, 34);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.6, colour.r, colour.g, colour.b, alpha * 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void draw_earrings(cairo_t* cr, int style)
{
    const Rgb gold = rgb(0xf5c542), c = accessory[(style + 7) % 8];
    for (double o : {-1.0, 1.0}) {
        const double x = cx + o * (ear_dx + 4), y = ear_y - 38;
        switch (style) {
        case 0:  // small studs
            ellipse(cr, x, y, 7, 7);
            fill_stroke(cr, gold, darker(gold, 0.3), 2);
            break;
        case 1:
        case 5:  // hoops
            ellipse(cr, x, y - 26, 22, 26);
            set(cr, style == 1 ? gold : c);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            break;
        case 2:
        case 6:  // drops
            ellipse(cr, x, y, 5, 5);
            fill_stroke(cr, gold, darker(gold, 0.3), 2);
            cairo_move_to(cr, x, y - 4);
            cairo_line_to(cr, x, y - 22);
            set(cr, gold);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            ellipse(cr, x, y - 36, 12, 16);
            fill_stroke(cr, c, darker(c, 0.35), 2);
            break;
        case 3:
        case 7:  // stars
            star(cr, x, y - 18, 20, 9);
            fill_stroke(cr, style == 3 ? gold : c, darker(gold, 0.35), 2);
            break;
        default:  // hearts
            heart(cr, x, y - 16, 18);
            fill_stroke(cr, c, darker(c, 0.35), 2);
            break;
        }
    }
}

void draw_open_eyes(cairo_t* cr, const Girl& g)
{
    draw_eye_whites(cr);
    draw_irises(cr, g.iris);
    draw_lashes(cr, rgb(0x1b1020), 1);
}

void to_small_head(cairo_t* cr)
{
    cairo_translate(cr, head_x0, head_y0);
    cairo_scale(cr, head_sx, head_sy);
}

void draw_portrait(cairo_t* cr, const Girl& g)
{
    draw_base_hair_back(cr, g.hair);
    draw_neck(cr, g);
    draw_face_skin(cr, g);
    draw_blush(cr, blusher[0], 0.45);
    draw_eye_whites(cr);
    draw_irises(cr, g.iris);
    draw_lashes(cr, rgb(0x1b1020), 2);
    draw_brows(cr, darker(g.hair, 0.35), 1);
    draw_lips(cr, lipstick[1], true);
    draw_base_fringe(cr, g.hair);
    draw_hair_clip(cr, g.top);
}

}  // namespace artgen
