// Hair in close-face units: the girls' own bob and the eight-plus styles.
#include "face_parts.hpp"

#include <cmath>

namespace artgen {

using namespace face;

namespace {

// Top of the head down to y_side on both sides.
void cap_path(cairo_t* cr, double y_side, double puff = 0)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 285 - puff, y_side);
    cairo_curve_to(cr, cx - 330 - puff, 780, cx - 230 - puff, 948 + puff, cx, 950 + puff);
    cairo_curve_to(cr, cx + 230 + puff, 948 + puff, cx + 330 + puff, 780, cx + 285 + puff, y_side);
    cairo_close_path(cr);
}

enum class Bangs { swept, straight, parted };

// Region below the hairline, where the face shows through the hair.
void below_hairline(cairo_t* cr, Bangs b)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 320, -200);
    switch (b) {
    case Bangs::straight:
        cairo_line_to(cr, cx - 320, 600);
        cairo_curve_to(cr, cx - 200, 650, cx + 200, 650, cx + 320, 600);
        break;
    case Bangs::parted:
        cairo_line_to(cr, cx - 320, 560);
        cairo_curve_to(cr, cx - 200, 640, cx - 60, 700, cx, 745);
        cairo_curve_to(cr, cx + 60, 700, cx + 200, 640, cx + 320, 560);
        break;
    case Bangs::swept:
        cairo_line_to(cr, cx - 320, 580);
        cairo_curve_to(cr, cx - 250, 610, cx - 190, 640, cx - 120, 640);
        cairo_curve_to(cr, cx - 40, 640, cx + 40, 620, cx + 110, 650);
        cairo_curve_to(cr, cx + 180, 680, cx + 220, 620, cx + 320, 560);
        break;
    }
    cairo_line_to(cr, cx + 320, -200);
    cairo_close_path(cr);
}

// Paint what was drawn into the group, minus the face below the hairline.
void finish_hair(cairo_t* cr, Bangs b)
{
    {
        Saved s(cr);
        face_path(cr);
        cairo_clip(cr);
        below_hairline(cr, b);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void hair_fill(cairo_t* cr, Rgb c)
{
    fill_vgrad(cr, 950, lighter(c, 0.18), 100, darker(c, 0.2), true);
    set(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, Rgb c)
{
    cairo_move_to(cr, cx - 170, 820);
    cairo_curve_to(cr, cx - 110, 890, cx - 30, 905, cx + 40, 905);
    set(cr, lighter(c, 0.5), 0.7);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void strands(cairo_t* cr, Rgb c, double y_top, double y_bottom)
{
    for (double x : {-200.0, -120.0, 120.0, 200.0}) {
        cairo_move_to(cr, cx + x, y_top);
        cairo_curve_to(cr, cx + x * 1.15, (y_top + y_bottom) / 2, cx + x * 1.1, y_bottom + 40, cx + x * 1.2, y_bottom);
    }
    set(cr, darker(c, 0.25), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void curtain(cairo_t* cr, double side, double bottom, double wave)
{
    const double x_in = cx + side * 175, x_out = cx + side * 300;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x_in, 640);
    cairo_curve_to(cr, x_in - side * 10, 420, x_in + side * wave, 250, x_in + side * 20, bottom + 40);
    cairo_curve_to(cr, x_in + side * 60, bottom - 10, x_out - side * 30, bottom - 20, x_out, bottom + 30);
    cairo_curve_to(cr, x_out + side * wave, 300, x_out + side * 40, 500, x_out - side * 10, 700);
    cairo_close_path(cr);
}

}  // namespace

void draw_base_hair_back(cairo_t* cr, Rgb colour)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 270, 280);
    cairo_curve_to(cr, cx - 330, 600, cx - 250, 930, cx, 935);
    cairo_curve_to(cr, cx + 250, 930, cx + 330, 600, cx + 270, 280);
    cairo_curve_to(cr, cx + 150, 240, cx - 150, 240, cx - 270, 280);
    cairo_close_path(cr);
    hair_fill(cr, darker(colour, 0.12));
}

void draw_base_fringe(cairo_t* cr, Rgb colour)
{
    cairo_push_group(cr);
    cap_path(cr, 520, -8);
    hair_fill(cr, colour);
    shine(cr, colour);
    finish_hair(cr, Bangs::swept);
}

void draw_hair_style(cairo_t* cr, int style)
{
    const Rgb c = hair_colour[style % hair_colour.size()];
    const int shape = style % 9;
    cairo_push_group(cr);
    Bangs bangs = Bangs::swept;
    switch (shape) {
    case 0:  // long and straight
    case 8:  // long, parted in the middle
        curtain(cr, -1, 70, 0);
        curtain(cr, 1, 70, 0);
        hair_fill(cr, c);
        strands(cr, c, 600, 120);
        bangs = shape == 8 ? Bangs::parted : Bangs::swept;
        break;
    case 1:  // pigtails
        for (double o : {-1.0, 1.0}) {
            ellipse(cr, cx + o * 320, 430, 75, 140);
            hair_fill(cr, c);
            ellipse(cr, cx + o * 290, 590, 24, 24);
            fill_stroke(cr, rgb(0xff4f8b), rgb(0xb0155e), 3);
        }
        bangs = Bangs::straight;
        break;
    case 2:  // bun on top
        ellipse(cr, cx, 965, 120, 90);
        hair_fill(cr, c);
        bangs = Bangs::parted;
        break;
    case 3:  // long waves
        for (double o : {-1.0, 1.0}) {
            curtain(cr, o, 90, 60);
            hair_fill(cr, c);
        }
        strands(cr, c, 620, 160);
        break;
    case 4:  // side ponytail
        cairo_move_to(cr, cx + 230, 820);
        cairo_curve_to(cr, cx + 420, 760, cx + 400, 420, cx + 300, 250);
        cairo_curve_to(cr, cx + 330, 420, cx + 300, 640, cx + 200, 700);
        cairo_close_path(cr);
        hair_fill(cr, c);
        ellipse(cr, cx + 250, 790, 30, 30);
        fill_stroke(cr, rgb(0x7c5cff), rgb(0x3a2a8a), 3);
        break;
    case 5:  // chin-length bob with a straight fringe
        bangs = Bangs::straight;
        break;
    case 6:  // two braids
        for (double o : {-1.0, 1.0}) {
            for (int i = 0; i < 7; ++i) {
                ellipse(cr, cx + o * (250 + 6 * (i % 2)), 430 - i * 52, 36 - i * 1.5, 32);
                hair_fill(cr, c);
            }
            ellipse(cr, cx + o * 252, 80, 14, 14);
            fill_stroke(cr, rgb(0x4cd18a), rgb(0x1d7a4a), 3);
        }
        bangs = Bangs::parted;
        break;
    default:  // curls
        for (int i = 0; i < 16; ++i) {
            const double a = M_PI * (-0.15 + 1.3 * i / 15.0);
            ellipse(cr, cx + 300 * std::cos(a), 560 + 380 * std::sin(a), 70, 70);
            hair_fill(cr, c);
        }
        break;
    }
    cap_path(cr, shape == 7 ? 230 : 250, shape == 7 ? 20 : 0);
    hair_fill(cr, c);
    shine(cr, c);
    finish_hair(cr, bangs);
}

void draw_hair_clip(cairo_t* cr, Rgb colour)
{
    const double x = cx + 175, y = 760;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + 0.3;
        ellipse(cr, x + 26 * std::cos(a), y + 26 * std::sin(a), 22, 22);
        fill_stroke(cr, lighter(colour, 0.2), darker(colour, 0.3), 3);
    }
    ellipse(cr, x, y, 16, 16);
    fill_stroke(cr, rgb(0xffe066), rgb(0xc99a00), 3);
}

}  // namespace artgen
