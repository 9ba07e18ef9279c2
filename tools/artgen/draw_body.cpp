#include "body.hpp"

#include "face_parts.hpp"
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

std::size_t at(int n, std::size_t size) { return static_cast<std::size_t>(std::max(n, 0)) % size; }

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double w, Rgb c)
{
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    set(cr, darker(c, 0.25));
    cairo_set_line_width(cr, w + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

}  // namespace

void draw_body(cairo_t* cr, const Girl& g)
{
    {
        Saved s(cr);
        to_small_head(cr);
        draw_base_hair_back(cr, g.hair);
    }
    const Rgb skin = g.skin;
    limb(cr, body_x - 12, 560, body_x - 20, 300, lfoot_x, foot_y + 14, 30, skin);
    limb(cr, body_x + 12, 560, body_x + 22, 300, rfoot_x, foot_y + 14, 30, skin);
    for (double fx : {lfoot_x, rfoot_x}) {
        ellipse(cr, fx, foot_y, 15, 9);
        fill_stroke(cr, skin, darker(skin, 0.25), 2);
    }
    limb(cr, body_x - 40, 735, body_x - 62, 610, lhand_x, lhand_y + 10, 19, skin);
    limb(cr, body_x + 40, 735, body_x + 72, 620, rwrist_x + 2, rwrist_y - 14, 19, skin);
    ellipse(cr, lhand_x, lhand_y + 4, 10, 12);
    fill_stroke(cr, skin, darker(skin, 0.25), 2);
    ellipse(cr, rwrist_x + 3, rwrist_y - 22, 10, 12);
    fill_stroke(cr, skin, darker(skin, 0.25), 2);
    // A plain white slip under the clothes.
    cairo_move_to(cr, body_x - 42, 742);
    cairo_curve_to(cr, body_x - 30, 660, body_x - 34, 600, body_x - 40, 520);
    cairo_line_to(cr, body_x + 40, 520);
    cairo_curve_to(cr, body_x + 34, 600, body_x + 30, 660, body_x + 42, 742);
    cairo_curve_to(cr, body_x + 20, 730, body_x - 20, 730, body_x - 42, 742);
    cairo_close_path(cr);
    fill_stroke(cr, rgb(0xfdf6f9), rgb(0xd6c0cc), 2);
    cairo_rectangle(cr, body_x - 10, 735, 20, 60);
    set(cr, darker(skin, 0.06));
    cairo_fill(cr);
    Saved s(cr);
    to_small_head(cr);
    draw_face_skin(cr, g);
    draw_base_fringe(cr, g.hair);
}

void draw_dress(cairo_t* cr, int n)
{
    const Rgb c = dress[at(n, dress.size())];
    const int cut = n % 3;
    const double hem = cut == 0 ? 380 : cut == 1 ? 250 : 430;
    const double flare = cut == 0 ? 95 : cut == 1 ? 140 : 110;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, body_x - 40, 744);
    cairo_curve_to(cr, body_x - 30, 680, body_x - 34, 640, body_x - 30, 610);
    cairo_curve_to(cr, body_x - flare * 0.6, 520, body_x - flare, hem + 60, body_x - flare, hem);
    for (int i = 0; i < 6; ++i) {  // scalloped hem
        const double x0 = body_x - flare + i * flare / 3, x1 = x0 + flare / 3;
        cairo_curve_to(cr, x0 + 5, hem - 14, x1 - 5, hem - 14, x1, hem);
    }
    cairo_curve_to(cr, body_x + flare, hem + 60, body_x + flare * 0.6, 520, body_x + 30, 610);
    cairo_curve_to(cr, body_x + 34, 640, body_x + 30, 680, body_x + 40, 744);
    cairo_curve_to(cr, body_x + 20, 715, body_x - 20, 715, body_x - 40, 744);
    cairo_close_path(cr);
    fill_vgrad(cr, 744, lighter(c, 0.25), hem, darker(c, 0.12), true);
    set(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    {
        Saved s(cr);
        cairo_clip(cr);
        for (int i = 0; i < 40; ++i) {  // a pattern per dress
            const double x = body_x - 130 + (i % 8) * 36 + (i / 8 % 2) * 18, y = hem + 20 + (i / 8) * 60;
            if (n % 2 == 0)
                star(cr, x, y, 8, 3.5);
            else
                ellipse(cr, x, y, 5, 5);
            set(cr, {1, 1, 1}, 0.5);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, body_x - 30, 610);  // waist sash with a bow
    cairo_curve_to(cr, body_x - 10, 600, body_x + 10, 600, body_x + 30, 610);
    set(cr, lighter(c, 0.55));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    heart(cr, body_x + 18, 606, 10);
    set(cr, lighter(c, 0.7));
    cairo_fill(cr);
}

void draw_sandals(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xc08a5a) : accessory[at(n, accessory.size())];
    for (double fx : {lfoot_x, rfoot_x}) {
        rounded_rect(cr, fx - 17, foot_y - 12, 34, 8, 4);
        fill_stroke(cr, darker(c, 0.2), darker(c, 0.45), 1.5);
        if (n >= 0 && n % 2 == 1) {  // heels
            rounded_rect(cr, fx + (fx < body_x ? -16 : 10), foot_y - 24, 6, 14, 2);
            fill_stroke(cr, darker(c, 0.2), darker(c, 0.45), 1.5);
        }
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, fx - 12, foot_y - 2 + k * 8);
            cairo_curve_to(cr, fx - 4, foot_y + 6 + k * 8, fx + 4, foot_y + 6 + k * 8, fx + 12, foot_y - 2 + k * 8);
        }
        set(cr, c);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (n >= 0) {
            (n % 3 == 0) ? star(cr, fx, foot_y + 10, 6, 2.5) : heart(cr, fx, foot_y + 8, 5);
            set(cr, lighter(c, 0.6));
            cairo_fill(cr);
        }
    }
}

void draw_dressed_girl(cairo_t* cr, const Girl& g, int d)
{
    draw_body(cr, g);
    draw_sandals(cr, -1);
    draw_dress(cr, d);
    Saved s(cr);
    to_small_head(cr);
    draw_blush(cr, blusher[0], 0.5);
    draw_eye_whites(cr);
    draw_irises(cr, g.iris);
    draw_lashes(cr, rgb(0x1b1020), 2);
    draw_brows(cr, darker(g.hair, 0.4), 1);
    draw_lips(cr, lipstick[1], true);
    draw_hair_clip(cr, g.top);
}

void draw_necklace(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xfdf6f0) : accessory[at(n, accessory.size())];
    for (int i = 0; i <= 10; ++i) {
        const double a = M_PI * (1.1 + 0.8 * i / 10.0);
        ellipse(cr, body_x + 30 * std::cos(a), 768 + 26 * std::sin(a), 3.5, 3.5);
        fill_stroke(cr, c, darker(c, 0.35), 1);
    }
    if (n < 0)
        return;
    const double y = 738;
    switch (n % 4) {
    case 0: heart(cr, body_x, y, 9); break;
    case 1: star(cr, body_x, y, 10, 4.5); break;
    case 2: ellipse(cr, body_x, y, 7, 9); break;
    default: star(cr, body_x, y, 9, 6, 6); break;
    }
    fill_stroke(cr, lighter(c, 0.2), darker(c, 0.4), 1.5);
}

void draw_bracelet(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xf5c542) : accessory[at(n, accessory.size())];
    ellipse(cr, rwrist_x, rwrist_y, 12, 6);
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (n >= 0) {
        star(cr, rwrist_x, rwrist_y - 6, 6, 2.5);
        set(cr, lighter(c, 0.6));
        cairo_fill(cr);
    }
}

void draw_bag(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xb5651d) : accessory[at(n, accessory.size())];
    const double x = lhand_x - 4, y = lhand_y - 52;
    cairo_move_to(cr, x - 20, y + 20);
    cairo_curve_to(cr, x - 18, y + 62, x + 10, y + 62, x + 14, y + 20);
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    switch (n < 0 ? 0 : n % 4) {
    case 1: heart(cr, x, y - 4, 30); break;
    case 2: ellipse(cr, x, y - 2, 30, 28); break;
    case 3: star(cr, x, y, 34, 18); break;
    default: rounded_rect(cr, x - 32, y - 26, 64, 48, 10); break;
    }
    fill_vgrad(cr, y + 30, lighter(c, 0.3), y - 30, darker(c, 0.1), true);
    set(cr, darker(c, 0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, x, y + 4, 6, 6);
    set(cr, rgb(0xffe066));
    cairo_fill(cr);
}

namespace {

const Girl& girl_of(const Picture& p)
{
    const int i = p.index <= 1 ? 0 : p.index - 1;
    return girls[static_cast<std::size_t>(i) % girls.size()];
}

}  // namespace

void register_body(Registry& r)
{
    r["dressup_character"] = [](Canvas& c, const Picture& p) { draw_body(c.cr(), girl_of(p)); };
    r["dress"] = [](Canvas& c, const Picture& p) { draw_dress(c.cr(), p.index); };
    r["necklace_default"] = [](Canvas& c, const Picture&) { draw_necklace(c.cr(), -1); };
    r["necklace"] = [](Canvas& c, const Picture& p) { draw_necklace(c.cr(), p.index); };
    r["bracelet_default"] = [](Canvas& c, const Picture&) { draw_bracelet(c.cr(), -1); };
    r["bracelet"] = [](Canvas& c, const Picture& p) { draw_bracelet(c.cr(), p.index); };
    r["bag_default"] = [](Canvas& c, const Picture&) { draw_bag(c.cr(), -1); };
    r["bag"] = [](Canvas& c, const Picture& p) { draw_bag(c.cr(), p.index); };
    r["sandals_default"] = [](Canvas& c, const Picture&) { draw_sandals(c.cr(), -1); };
    r["sandals"] = [](Canvas& c, const Picture& p) { draw_sandals(c.cr(), p.index); };
    r["dress_hair"] = [](Canvas& c, const Picture& p) {
        Saved s(c.cr());
        to_small_head(c.cr());
        draw_hair_style(c.cr(), p.index);
    };
    r["dress_hair_clip"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        to_small_head(c.cr());
        draw_hair_clip(c.cr(), rgb(0xff7eb6));
    };
    r["floor_shadow"] = [](Canvas& c, const Picture&) {
        soft_shadow(c.cr(), 0, 0, c.width() / 2.0 - 2, c.height() / 2.0 - 2, 0.35);
    };
    // Small standing girls: the full-length figure spans about y 20..950.
    r["char_level"] = [](Canvas& c, const Picture& p) {
        Saved s(c.cr());
        const double k = c.height() / 960.0;
        cairo_scale(c.cr(), k, k);
        cairo_translate(c.cr(), -body_x, -485);
        draw_dressed_girl(c.cr(), girl_of(p), p.index * 2 + 1);
    };
    r["mainscreen_char"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        const double k = c.height() / 960.0;
        cairo_scale(c.cr(), k, k);
        cairo_translate(c.cr(), -body_x, -485);
        draw_dressed_girl(c.cr(), girls[0], 0);
    };
}

}  // namespace artgen
