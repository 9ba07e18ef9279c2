// Hair in close-face units: the girls' own bob and the eight-plus styles.
#include "face_parts.hpp"

#include <cmath>

namespace artgen {

using namespace face;

namespace {

// Top of the head down to ySide on both sides.
void capPath(cairo_t* cr, double ySide, double puff = 0)
{
    cairo_new_sub_path(cr);
    // The bottom closes with a straight edge at ySide, right across the face; finishHair later
    // removes the part inside the oval. A negative puff makes the cap narrower and lower.
    cairo_move_to(cr, Cx - 285 - puff, ySide);
    cairo_curve_to(cr, Cx - 330 - puff, 780, Cx - 230 - puff, 948 + puff, Cx, 950 + puff);
    cairo_curve_to(cr, Cx + 230 + puff, 948 + puff, Cx + 330 + puff, 780, Cx + 285 + puff, ySide);
    cairo_close_path(cr);
}

// Selects the hairline that belowHairline traces, and so how much forehead finishHair uncovers.
enum class Bangs { Swept, Straight, Parted };

// Region below the hairline, where the face shows through the hair.
void belowHairline(cairo_t* cr, Bangs b)
{
    cairo_new_sub_path(cr);
    // The region is far wider than the face and runs well below the chin, so only its top edge
    // matters once finishHair has clipped it to the oval.
    cairo_move_to(cr, Cx - 320, -200);
    switch (b) {
    case Bangs::Straight:
        cairo_line_to(cr, Cx - 320, 600);
        cairo_curve_to(cr, Cx - 200, 650, Cx + 200, 650, Cx + 320, 600);
        break;
    case Bangs::Parted:
        cairo_line_to(cr, Cx - 320, 560);
        // The parting reaches 745 at Cx, just above the oval's top at 741, so the forehead is bare
        // right up to the edge there.
        cairo_curve_to(cr, Cx - 200, 640, Cx - 60, 700, Cx, 745);
        cairo_curve_to(cr, Cx + 60, 700, Cx + 200, 640, Cx + 320, 560);
        break;
    case Bangs::Swept:
        cairo_line_to(cr, Cx - 320, 580);
        cairo_curve_to(cr, Cx - 250, 610, Cx - 190, 640, Cx - 120, 640);
        cairo_curve_to(cr, Cx - 40, 640, Cx + 40, 620, Cx + 110, 650);
        cairo_curve_to(cr, Cx + 180, 680, Cx + 220, 620, Cx + 320, 560);
        break;
    }
    cairo_line_to(cr, Cx + 320, -200);
    cairo_close_path(cr);
}

// Paint what was drawn into the group, minus the face below the hairline.
void finishHair(cairo_t* cr, Bangs b)
{
    {
        // Clearing works on the group the caller pushed; without that group it would erase the
        // picture underneath. The clip keeps hair outside the face, and it must be undone before
        // the group is popped, because saves and groups have to nest.
        Saved s(cr);
        facePath(cr);
        cairo_clip(cr);
        belowHairline(cr, b);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void hairFill(cairo_t* cr, Rgb c)
{
    // The gradient spans fixed heights rather than the shape's own, so separately filled pieces
    // match in shade where they meet. The path must survive this fill for the outline.
    fillVgrad(cr, 950, lighter(c, 0.18), 100, darker(c, 0.2), true);
    set(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, Rgb c)
{
    cairo_move_to(cr, Cx - 170, 820);
    cairo_curve_to(cr, Cx - 110, 890, Cx - 30, 905, Cx + 40, 905);
    set(cr, lighter(c, 0.5), 0.7);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void strands(cairo_t* cr, Rgb c, double yTop, double yBottom)
{
    // No strand starts within 120 of the centre. Each one spreads on its way down, from 200 to 240
    // for the outer pair. In drawHairStyle the cap is painted afterwards, over their upper parts.
    for (double x : {-200.0, -120.0, 120.0, 200.0}) {
        cairo_move_to(cr, Cx + x, yTop);
        cairo_curve_to(cr, Cx + x * 1.15, (yTop + yBottom) / 2, Cx + x * 1.1, yBottom + 40, Cx + x * 1.2, yBottom);
    }
    set(cr, darker(c, 0.25), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void curtain(cairo_t* cr, double side, double bottom, double wave)
{
    // Only builds the path, so the caller can fill two curtains together or one by one. Side is -1
    // or +1 and mirrors every offset; wave pushes the middle of both edges outwards.
    const double xIn = Cx + side * 175, xOut = Cx + side * 300;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xIn, 640);
    cairo_curve_to(cr, xIn - side * 10, 420, xIn + side * wave, 250, xIn + side * 20, bottom + 40);
    cairo_curve_to(cr, xIn + side * 60, bottom - 10, xOut - side * 30, bottom - 20, xOut, bottom + 30);
    cairo_curve_to(cr, xOut + side * wave, 300, xOut + side * 40, 500, xOut - side * 10, 700);
    cairo_close_path(cr);
}

}  // namespace

// Needs no hole for the face, because the face is painted over it afterwards. It is a shade darker
// than the fringe, which sets it back.
void drawBaseHairBack(cairo_t* cr, Rgb colour)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, Cx - 270, 280);
    cairo_curve_to(cr, Cx - 330, 600, Cx - 250, 930, Cx, 935);
    cairo_curve_to(cr, Cx + 250, 930, Cx + 330, 600, Cx + 270, 280);
    cairo_curve_to(cr, Cx + 150, 240, Cx - 150, 240, Cx - 270, 280);
    cairo_close_path(cr);
    hairFill(cr, darker(colour, 0.12));
}

void drawBaseFringe(cairo_t* cr, Rgb colour)
{
    // finishHair pops this group, so each push needs exactly one call to it.
    cairo_push_group(cr);
    capPath(cr, 520, -8);
    hairFill(cr, colour);
    shine(cr, colour);
    finishHair(cr, Bangs::Swept);
}

void drawHairStyle(cairo_t* cr, int style)
{
    // Colour and shape both repeat every nine styles, so style 10 looks just like style 1. The
    // loose pieces are drawn first, and the cap then covers their upper ends.
    const Rgb c = HairColour[style % HairColour.size()];
    const int shape = style % 9;
    cairo_push_group(cr);
    Bangs bangs = Bangs::Swept;
    switch (shape) {
    case 0:  // long and straight
    case 8:  // long, parted in the middle
        curtain(cr, -1, 70, 0);
        curtain(cr, 1, 70, 0);
        hairFill(cr, c);
        strands(cr, c, 600, 120);
        bangs = shape == 8 ? Bangs::Parted : Bangs::Swept;
        break;
    case 1:  // pigtails
        for (double o : {-1.0, 1.0}) {
            ellipse(cr, Cx + o * 320, 430, 75, 140);
            hairFill(cr, c);
            ellipse(cr, Cx + o * 290, 590, 24, 24);
            fillStroke(cr, rgb(0xff4f8b), rgb(0xb0155e), 3);
        }
        bangs = Bangs::Straight;
        break;
    case 2:  // bun on top
        // Spans 875 to 1055, and the cap, which tops out at 950, hides the lower part.
        ellipse(cr, Cx, 965, 120, 90);
        hairFill(cr, c);
        bangs = Bangs::Parted;
        break;
    case 3:  // long waves
        for (double o : {-1.0, 1.0}) {
            curtain(cr, o, 90, 60);
            hairFill(cr, c);
        }
        strands(cr, c, 620, 160);
        break;
    case 4:  // side ponytail
        cairo_move_to(cr, Cx + 230, 820);
        cairo_curve_to(cr, Cx + 420, 760, Cx + 400, 420, Cx + 300, 250);
        cairo_curve_to(cr, Cx + 330, 420, Cx + 300, 640, Cx + 200, 700);
        cairo_close_path(cr);
        hairFill(cr, c);
        ellipse(cr, Cx + 250, 790, 30, 30);
        fillStroke(cr, rgb(0x7c5cff), rgb(0x3a2a8a), 3);
        break;
    case 5:  // chin-length bob with a straight fringe
        bangs = Bangs::Straight;
        break;
    case 6:  // two braids
        for (double o : {-1.0, 1.0}) {
            for (int i = 0; i < 7; ++i) {
                // Links are 64 high but only 52 apart, so each overlaps the one before. They shift
                // sideways by 6 in turn and narrow from 36 to 27.
                ellipse(cr, Cx + o * (250 + 6 * (i % 2)), 430 - i * 52, 36 - i * 1.5, 32);
                hairFill(cr, c);
            }
            ellipse(cr, Cx + o * 252, 80, 14, 14);
            fillStroke(cr, rgb(0x4cd18a), rgb(0x1d7a4a), 3);
        }
        bangs = Bangs::Parted;
        break;
    default:  // curls
        for (int i = 0; i < 16; ++i) {
            // Sixteen curls run from -27 to 207 degrees, over the head and down both sides,
            // leaving the arc below the chin open.
            const double a = M_PI * (-0.15 + 1.3 * i / 15.0);
            ellipse(cr, Cx + 300 * std::cos(a), 560 + 380 * std::sin(a), 70, 70);
            hairFill(cr, c);
        }
        break;
    }
    // Curls get a cap that is 20 wider on each side, 20 taller and 20 longer, to fill in behind
    // their ring.
    capPath(cr, shape == 7 ? 230 : 250, shape == 7 ? 20 : 0);
    hairFill(cr, c);
    shine(cr, c);
    finishHair(cr, bangs);
}

void drawHairClip(cairo_t* cr, Rgb colour)
{
    const double x = Cx + 175, y = 760;
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart and reach to within 4 of the centre; the disc of radius 16
        // drawn last covers the gap.
        const double a = i * 2 * M_PI / 5 + 0.3;
        ellipse(cr, x + 26 * std::cos(a), y + 26 * std::sin(a), 22, 22);
        fillStroke(cr, lighter(colour, 0.2), darker(colour, 0.3), 3);
    }
    ellipse(cr, x, y, 16, 16);
    fillStroke(cr, rgb(0xffe066), rgb(0xc99a00), 3);
}

}  // namespace artgen
