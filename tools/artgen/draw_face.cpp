// Close-up face pictures of the spa and makeup screens, and their layers.
// All are drawn in screen units, so a layer lines up with the face
// whatever its own picture size or placement.
#include "face_parts.hpp"
#include "painters.hpp"

#include <cmath>
#include <cstdint>

namespace artgen {

using namespace face;

namespace {

const Rgb brow_brown = rgb(0x4a2c1a);

const Girl& girl_of(const Picture& p)
{
    // "name.png" is girl 1, "name2.png" .. "name4.png" the others.
    const int i = p.index <= 1 ? 0 : p.index - 1;
    return girls[static_cast<std::size_t>(i) % girls.size()];
}

void shoulders(cairo_t* cr, Rgb cloth, bool robe)
{
    cairo_move_to(cr, cx - 330, -20);
    cairo_curve_to(cr, cx - 330, 120, cx - 200, 170, cx - 70, 185);
    cairo_line_to(cr, cx + 70, 185);
    cairo_curve_to(cr, cx + 200, 170, cx + 330, 120, cx + 330, -20);
    cairo_close_path(cr);
    fill_stroke(cr, cloth, darker(cloth, 0.25), 4);
    if (robe) {  // crossed bathrobe collar
        cairo_move_to(cr, cx - 90, 185);
        cairo_line_to(cr, cx + 40, -20);
        cairo_move_to(cr, cx + 90, 185);
        cairo_line_to(cr, cx - 10, 60);
        set(cr, darker(cloth, 0.2));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx - 80, 185);
        cairo_curve_to(cr, cx - 40, 110, cx + 40, 110, cx + 80, 185);
        set(cr, lighter(cloth, 0.4));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// Small deterministic random numbers, so every build draws the same dirt.
struct Lcg {
    std::uint32_t s;
    double next()
    {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    }
};

void spa_character(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const Girl& g = girl_of(p);
    draw_base_hair_back(cr, g.hair);
    draw_neck(cr, g);
    shoulders(cr, rgb(0xfff4f8), true);
    draw_face_skin(cr, g);
    draw_blush(cr, blusher[0], 0.3);
    draw_open_eyes(cr, g);
}

void makeup_character(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const Girl& g = girl_of(p);
    draw_base_hair_back(cr, g.hair);
    draw_neck(cr, g);
    shoulders(cr, g.top, false);
    draw_face_skin(cr, g);
    draw_base_fringe(cr, g.hair);
}

void towel(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const Rgb pink = rgb(0xff9cc7);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 300, 560);
    cairo_curve_to(cr, cx - 340, 800, cx - 230, 930, cx, 935);
    cairo_curve_to(cr, cx + 230, 930, cx + 340, 800, cx + 300, 560);
    cairo_curve_to(cr, cx + 200, 680, cx - 200, 680, cx - 300, 560);
    cairo_close_path(cr);
    fill_vgrad(cr, 930, lighter(pink, 0.4), 600, pink, true);
    set(cr, darker(pink, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {  // terry-cloth stripes
        const double y = 700 + i * 45;
        cairo_move_to(cr, cx - 290 + i * 20, y - 40);
        cairo_curve_to(cr, cx - 150, y + 30, cx + 150, y + 30, cx + 290 - i * 20, y - 40);
    }
    set(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    ellipse(cr, cx + 40, 955, 110, 62);  // the twist on top
    fill_vgrad(cr, 1017, lighter(pink, 0.5), 893, pink, true);
    set(cr, darker(pink, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 30, 925);
    cairo_curve_to(cr, cx + 20, 985, cx + 80, 990, cx + 120, 950);
    cairo_stroke(cr);
}

void spa_lips(Canvas& c, const Picture&) { draw_lips(c.cr(), rgb(0xee8a96), true); }

void close_eyes(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const Rgb lid = rgb(0xc9a3e6);
    for (Side s : {Side::left, Side::right}) {
        const double x = eye_x(s);
        eye_path(cr, x, eye_y, 5);
        fill_vgrad(cr, eye_y + eye_ry, lighter(lid, 0.4), eye_y - eye_ry, lid, true);
        set(cr, darker(lid, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Closed lashes: a smile-shaped line with short lashes hanging down.
        cairo_move_to(cr, x - eye_rx, eye_y);
        cairo_curve_to(cr, x - 25, eye_y - 26, x + 25, eye_y - 26, x + eye_rx, eye_y);
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0, bx = x - eye_rx + 2 * eye_rx * t;
            const double by = eye_y - 20 * std::sin(t * M_PI);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + (t - 0.5) * 14, by - 14);
        }
        set(cr, rgb(0x2a1830));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void spa_brows(Canvas& c, const Picture&) { draw_brows(c.cr(), brow_brown, 1); }

void dark_circles(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    for (Side s : {Side::left, Side::right}) {
        const double x = eye_x(s);
        Saved sv(cr);
        cairo_translate(cr, x, eye_y - eye_ry - 8);
        cairo_scale(cr, eye_rx * 0.95, 20);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.5, 0, 0, 0.5, 1.3);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.2, 0.4, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.2, 0.4, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);  // crescent under the eye
        cairo_curve_to(cr, 0.5, 0.5, -0.5, 0.5, -1, 0);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void dirty_face(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    Saved sv(cr);
    face_path(cr);
    cairo_clip(cr);
    Lcg rnd{7};
    for (int i = 0; i < 26; ++i) {
        const double x = c.left() + 30 + rnd.next() * (c.width() - 60);
        const double y = c.bottom() + 30 + rnd.next() * (c.height() - 60);
        const double r = 14 + rnd.next() * 30;
        Saved s2(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r, r * (0.6 + rnd.next() * 0.5));
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.33, 0.2, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.33, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 60; ++i) {  // grime specks
        ellipse(cr, c.left() + rnd.next() * c.width(), c.bottom() + rnd.next() * c.height(), 3, 3);
        set(cr, rgb(0x5b4030), 0.6);
        cairo_fill(cr);
    }
}

void pimple(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0 - 2;
    switch (p.index) {
    case 1:  // a red bump
        soft_shadow(cr, 0, 0, r, r, 0.0);
        ellipse(cr, 0, 0, r * 0.95, r * 0.95);
        set(cr, rgb(0xe0485a), 0.35);
        cairo_fill(cr);
        ellipse(cr, 0, 0, r * 0.55, r * 0.55);
        fill_stroke(cr, rgb(0xe0485a), rgb(0xa8283a), 2);
        ellipse(cr, -r * 0.15, r * 0.2, r * 0.18, r * 0.14);
        set(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
        break;
    case 2:  // swollen, white head
        ellipse(cr, 0, 0, r, r);
        set(cr, rgb(0xe0485a), 0.45);
        cairo_fill(cr);
        ellipse(cr, 0, 0, r * 0.7, r * 0.7);
        fill_stroke(cr, rgb(0xf06a78), rgb(0xa8283a), 2);
        ellipse(cr, 0, r * 0.05, r * 0.35, r * 0.35);
        fill_stroke(cr, rgb(0xfff6d8), rgb(0xd8c890), 1.5);
        break;
    default:  // popped: a flat pink mark with a sparkle
        ellipse(cr, 0, 0, r * 0.5, r * 0.5);
        set(cr, rgb(0xf29aa6), 0.7);
        cairo_fill(cr);
        star(cr, r * 0.3, r * 0.3, r * 0.6, r * 0.15, 4);
        set(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
        break;
    }
}

// One stray hair; (dx, dy) is the direction it sticks out to.
void stray(Canvas& c, double dx, double dy)
{
    cairo_t* cr = c.cr();
    const double hw = c.width() / 2.0 - 3, hh = c.height() / 2.0 - 3;
    cairo_move_to(cr, -dx * hw * 0.6, -dy * hh);
    cairo_curve_to(cr, dx * hw * 0.2, -dy * hh * 0.2, -dx * hw * 0.1, dy * hh * 0.4, dx * hw, dy * hh);
    set(cr, rgb(0x3a2212));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

const std::array<Rgb, 4> mask_colour = {rgb(0x7fd67a), rgb(0xff8fb8), rgb(0x9a5b34), rgb(0x8f8cf2)};

void mask(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const Rgb col = mask_colour[static_cast<std::size_t>(p.index - 1) % 4];
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    face_path(cr);
    for (Side s : {Side::left, Side::right})
        eye_path(cr, eye_x(s), eye_y, 10);
    ellipse(cr, mouth_x, mouth_y - 2, 70, 40);
    fill_vgrad(cr, c.top(), lighter(col, 0.25), c.bottom(), darker(col, 0.1), true);
    set(cr, darker(col, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Lcg rnd{static_cast<std::uint32_t>(p.index * 31)};
    for (int i = 0; i < 40; ++i) {  // creamy texture
        const double x = cx - 180 + rnd.next() * 360, y = cy - 240 + rnd.next() * 500;
        if (std::abs(y - eye_y) < 50 || (std::abs(x - mouth_x) < 80 && std::abs(y - mouth_y) < 50))
            continue;
        ellipse(cr, x, y, 6 + rnd.next() * 10, 4 + rnd.next() * 6);
        set(cr, lighter(col, 0.5), 0.6);
        cairo_fill(cr);
    }
}

void water_drop(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width() / 2.0 - 2, h = c.height() / 2.0 - 2;
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.4, h * 0.2, w, -h * 0.1, w, -h * 0.4);
    cairo_curve_to(cr, w, -h * 1.05, -w, -h * 1.05, -w, -h * 0.4);
    cairo_curve_to(cr, -w, -h * 0.1, -w * 0.4, h * 0.2, 0, h);
    cairo_close_path(cr);
    fill_vgrad(cr, h, rgb(0xd8f4ff), -h, rgb(0x4fb3f0), true);
    set(cr, rgb(0x2a86c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, -w * 0.35, -h * 0.35, w * 0.22, h * 0.18);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

const std::array<Rgb, 4> brow_colour = {rgb(0x4a2c1a), rgb(0x22160f), rgb(0x8a5a32), rgb(0x6b2f1a)};
const std::array<Rgb, 8> lash_colour = {rgb(0x111111), rgb(0x3a2212), rgb(0x1d3fa3), rgb(0x5a2d82),
                                        rgb(0x0f6a4a), rgb(0x111111), rgb(0xb0155e), rgb(0x222244)};

std::size_t item(const Picture& p) { return static_cast<std::size_t>(std::max(p.index - 1, 0)); }

void hair_band(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx - 262, 640);
    cairo_curve_to(cr, cx - 250, 880, cx + 250, 880, cx + 262, 640);
    set(cr, rgb(0xff4f8b));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    for (double o : {-1.0, 1.0}) {  // a bow on the band
        cairo_move_to(cr, cx + 160, 800);
        cairo_line_to(cr, cx + 160 + o * 60, 840);
        cairo_line_to(cr, cx + 160 + o * 60, 760);
        cairo_close_path(cr);
        fill_stroke(cr, rgb(0xff7eb6), rgb(0xb0155e), 3);
    }
    ellipse(cr, cx + 160, 800, 14, 14);
    fill_stroke(cr, rgb(0xff4f8b), rgb(0xb0155e), 3);
}

}  // namespace

void register_face(Registry& r)
{
    r["spa_character"] = spa_character;
    r["makeup_character"] = makeup_character;
    r["spa_towel"] = towel;
    r["spa_lips"] = spa_lips;
    r["spa_close_eye"] = close_eyes;
    r["spa_eye_brow"] = spa_brows;
    r["spa_dark_circle"] = dark_circles;
    r["spa_dirty_face"] = dirty_face;
    r["pimple"] = pimple;
    r["hair_up"] = [](Canvas& c, const Picture&) { stray(c, 0.4, 1); };
    r["hair_down"] = [](Canvas& c, const Picture&) { stray(c, 0.4, -1); };
    r["extra_left"] = [](Canvas& c, const Picture&) { stray(c, -0.4, 1); };
    r["extra_left_down"] = [](Canvas& c, const Picture&) { stray(c, -0.4, -1); };
    r["mask"] = mask;
    r["water_drop"] = water_drop;
    r["eye_white"] = [](Canvas& c, const Picture&) { draw_eye_whites(c.cr()); };
    r["default_liner"] = [](Canvas& c, const Picture&) { draw_liner(c.cr(), rgb(0x1b1020), 5, false); };
    r["default_lips"] = [](Canvas& c, const Picture&) { draw_lips(c.cr(), rgb(0xe8909a), false); };
    r["lens_layer"] = [](Canvas& c, const Picture& p) { draw_irises(c.cr(), lens[item(p) % 8]); };
    r["brow_layer"] = [](Canvas& c, const Picture& p) { draw_brows(c.cr(), brow_colour[item(p) % 4], p.index); };
    r["lips_layer"] = [](Canvas& c, const Picture& p) { draw_lips(c.cr(), lipstick[item(p) % 8], true); };
    r["blush_layer"] = [](Canvas& c, const Picture& p) { draw_blush(c.cr(), blusher[item(p) % 8], 0.65); };
    r["liner_layer"] = [](Canvas& c, const Picture& p) {
        draw_liner(c.cr(), liner[item(p) % 8], 6 + p.index % 3 * 1.5, p.index % 2 == 0);
    };
    r["mascara_layer"] = [](Canvas& c, const Picture& p) { draw_lashes(c.cr(), lash_colour[item(p) % 8], p.index); };
    r["shadow_layer"] = [](Canvas& c, const Picture& p) { draw_shadow(c.cr(), shadow[item(p) % 8]); };
    r["earring_layer"] = [](Canvas& c, const Picture& p) { draw_earrings(c.cr(), p.index); };
    r["hair_band"] = hair_band;
    r["hair_layer"] = [](Canvas& c, const Picture& p) { draw_hair_style(c.cr(), p.index); };
    r["dress_eye_white"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        to_small_head(c.cr());
        draw_eye_whites(c.cr());
    };
}

}  // namespace artgen
