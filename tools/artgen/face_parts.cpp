/*
 * Draws the close-up face as separate cairo layers, placed by the shared face constants with y
 * growing upwards. The path helpers only add to the current path; the draw functions then colour
 * it and fill or stroke it, which empties the path for the next shape. No layer checks what lies
 * beneath it, so the order of calls decides what covers what, and drawPortrait shows a full
 * back-to-front order. Paired features are drawn in a loop over both sides, mirrored about Cx.
 */
#include "face_parts.hpp"

#include <cmath>

namespace artgen {

using namespace face;

// Left and right are as seen in the picture: the left eye is centred at 384 - 104 = 280 and the
// right one at 488.
double eyeX(Side s) { return s == Side::Left ? Cx - EyeDx : Cx + EyeDx; }

// Outer corner direction: -1 for the left eye, +1 for the right one.
static double outward(Side s) { return s == Side::Left ? -1 : 1; }

void eyePath(cairo_t* cr, double x, double y, double grow)
{
    // Both control points of a lid share one height, and such a curve covers only three quarters
    // of the way to it. With ry = 34 the upper lid peaks at 0.75 * 1.3 * 34, about 33 above y, and
    // the lower lid dips about 32 below.
    const double rx = EyeRx + grow, ry = EyeRy + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - rx, y);
    cairo_curve_to(cr, x - rx * 0.6, y + ry * 1.3, x + rx * 0.6, y + ry * 1.3, x + rx, y);
    cairo_curve_to(cr, x + rx * 0.6, y - ry * 1.25, x - rx * 0.6, y - ry * 1.25, x - rx, y);
    cairo_close_path(cr);
}

// Upper lid from the inner to the outer corner of one eye.
static void upperLid(cairo_t* cr, Side s, double lift)
{
    // The path is left open and ends at the outer corner, because drawLiner carries on from that
    // point to add the wing. The corners rise by only 0.3 of the lift, so a raised line still
    // starts and ends close to the eye.
    const double x = eyeX(s), o = outward(s);
    cairo_move_to(cr, x - o * EyeRx, EyeY + lift * 0.3);
    cairo_curve_to(cr, x - o * EyeRx * 0.6, EyeY + EyeRy * 1.3 + lift, x + o * EyeRx * 0.6, EyeY + EyeRy * 1.3 + lift,
                   x + o * EyeRx, EyeY + lift * 0.3);
}

void facePath(cairo_t* cr)
{
    // Round forehead, softly narrowing to the chin.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, Cx - Rx, Cy + 40);
    // The forehead peaks at 0.25 * 510 + 0.75 * 818 = 741. finishHair clips to this same outline,
    // so a change here also moves the hole cut in the hair.
    cairo_curve_to(cr, Cx - Rx, Cy + Ry * 1.2, Cx + Rx, Cy + Ry * 1.2, Cx + Rx, Cy + 40);
    cairo_curve_to(cr, Cx + Rx, Cy - 170, Cx + 90, Cy - Ry, Cx, Cy - Ry);
    cairo_curve_to(cr, Cx - 90, Cy - Ry, Cx - Rx, Cy - 170, Cx - Rx, Cy + 40);
    cairo_close_path(cr);
}

void drawNeck(cairo_t* cr, const Girl& g)
{
    // The top edge at 260 lies above the chin at 180, so the face has to be painted after the neck
    // to cover the overlap.
    cairo_move_to(cr, Cx - 62, 260);
    cairo_line_to(cr, Cx - 70, 60);
    cairo_line_to(cr, Cx + 70, 60);
    cairo_line_to(cr, Cx + 62, 260);
    cairo_close_path(cr);
    set(cr, darker(g.skin, 0.08));
    cairo_fill(cr);
}

void drawFaceSkin(cairo_t* cr, const Girl& g)
{
    const Rgb line = darker(g.skin, 0.3);
    // Ears come before the oval, which then hides their inner part: they reach in to 204 from Cx,
    // while the oval is 228 wide at its sides.
    for (double o : {-1.0, 1.0}) {
        ellipse(cr, Cx + o * EarDx, EarY, 28, 44);
        fillStroke(cr, g.skin, line, 3);
        ellipse(cr, Cx + o * (EarDx - 4), EarY, 13, 26);
        set(cr, darker(g.skin, 0.12));
        cairo_fill(cr);
    }
    facePath(cr);
    {
        // The inner circle is shifted up and to the left of the face centre, which puts the
        // lightest skin there and darkens towards the opposite edge.
        cairo_pattern_t* p = cairo_pattern_create_radial(Cx - 40, Cy + 60, 40, Cx, Cy, Ry * 1.1);
        const Rgb a = lighter(g.skin, 0.12), b = darker(g.skin, 0.06);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        // The path is kept so that the same oval can be outlined below. The context holds its own
        // reference to the pattern, so ours can be released at once.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
    set(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Nose: a small shaded curve.
    cairo_move_to(cr, Cx - 16, NoseY - 4);
    cairo_curve_to(cr, Cx - 6, NoseY - 14, Cx + 6, NoseY - 14, Cx + 16, NoseY - 4);
    set(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, Cx, NoseY + 6, 9, 6);
    set(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void drawEyeWhites(cairo_t* cr)
{
    for (Side s : {Side::Left, Side::Right}) {
        eyePath(cr, eyeX(s), EyeY);
        fillStroke(cr, {1, 1, 1}, rgb(0xd8c8d0), 2);
    }
}

void drawIrises(cairo_t* cr, Rgb iris)
{
    for (Side s : {Side::Left, Side::Right}) {
        const double x = eyeX(s), y = EyeY - 2;
        // The clip must end with each turn of the loop. Cairo clips only ever shrink, and the two
        // eyes do not overlap, so a clip left over from the left eye would leave nothing of the
        // right iris.
        Saved sv(cr);
        // Growing the outline by 1 takes the clip to the outer edge of the 2-wide line around the
        // eye white.
        eyePath(cr, x, EyeY, 1);
        cairo_clip(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 4, x, y, IrisR);
        const Rgb in = lighter(iris, 0.35), out = darker(iris, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
        ellipse(cr, x, y, IrisR, IrisR);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        ellipse(cr, x, y, 12, 12);
        set(cr, rgb(0x1a1020));
        cairo_fill(cr);
        ellipse(cr, x + 9, y + 10, 7, 7);
        set(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
        // This smaller highlight reuses the white source set for the larger one, since a fill
        // clears the path but not the source.
        ellipse(cr, x - 9, y - 9, 3.5, 3.5);
        cairo_fill(cr);
    }
}

void drawLiner(cairo_t* cr, Rgb colour, double width, bool wing)
{
    for (Side s : {Side::Left, Side::Right}) {
        upperLid(cr, s, 1);
        if (wing) {
            const double x = eyeX(s), o = outward(s);
            // Continues the open lid path, so lid and wing are stroked as one line with a proper
            // join at the corner.
            cairo_line_to(cr, x + o * (EyeRx + 18), EyeY + 16);
        }
        set(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

void drawLashes(cairo_t* cr, Rgb colour, int style)
{
    // Gives 4 to 6 lashes for styles from 0 up, so the division by count - 1 below is never by
    // zero. Style 1, for example, gives 5 lashes with a base length of 17.
    const int count = 4 + style % 3;
    const double len = 14 + 3 * (style % 4);
    for (Side s : {Side::Left, Side::Right}) {
        const double x = eyeX(s), o = outward(s);
        for (int i = 0; i < count; ++i) {
            const double t = 0.35 + 0.65 * i / (count - 1);  // toward the outer corner
            const double bx = x + o * EyeRx * (t * 2 - 1) * 0.95;
            // Roots follow a half ellipse over the eye. At the outermost lash t * 2 - 1 is 1,
            // where rounding could push the root's argument just below zero, hence the clamp.
            const double by = EyeY + EyeRy * 0.98 * std::sqrt(std::max(0.0, 1 - std::pow(t * 2 - 1, 2))) + 2;
            const double l = len * (0.7 + 0.5 * t);
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + o * l * 0.2, by + l * 0.6, bx + o * l * 0.6, by + l * 0.9, bx + o * l * 0.9,
                           by + l);
        }
        set(cr, colour);
        cairo_set_line_width(cr, 3.5 + style % 2);
        cairo_stroke(cr);
        // The lid line goes over the lash roots and joins them up. It keeps the lash colour, which
        // is still the current source.
        upperLid(cr, s, 2);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void drawShadow(cairo_t* cr, Rgb colour)
{
    for (Side s : {Side::Left, Side::Right}) {
        const double x = eyeX(s);
        cairo_new_sub_path(cr);
        // The shape is a crescent: its lower edge passes about 37 above EyeY in the middle and its
        // upper edge about 50, so it clears the eye white, which ends near 33.
        cairo_move_to(cr, x - EyeRx - 4, EyeY + 2);
        cairo_curve_to(cr, x - EyeRx * 0.6, EyeY + EyeRy * 1.3 + 4, x + EyeRx * 0.6, EyeY + EyeRy * 1.3 + 4,
                       x + EyeRx + 4, EyeY + 2);
        cairo_curve_to(cr, x + EyeRx * 0.7, EyeY + EyeRy * 1.95, x - EyeRx * 0.7, EyeY + EyeRy * 1.95, x - EyeRx - 4,
                       EyeY + 2);
        cairo_close_path(cr);
        set(cr, colour, 0.7);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, x - 30 + 15 * i, EyeY + EyeRy * 1.2 + 6 + (i % 2) * 4, 2.2, 2.2);
            set(cr, {1, 1, 1}, 0.7);
            cairo_fill(cr);
        }
    }
}

// Brow centre line of the left brow, inner end first; the right is mirrored.
static void browPoint(double t, int style, double& x, double& y)
{
    // Only the outer control points move with arch; both ends stay fixed, so a style changes the
    // bend but not the brow's position. The curve is evaluated by hand because drawBrows needs
    // single points to vary the thickness.
    const double arch = style == 2 ? 6 : style == 4 ? 20 : 14;
    const double x0 = 338, y0 = 506, x3 = 208, y3 = 514;
    const double x1 = 300, y1 = 522 + arch * 0.6, x2 = 240, y2 = 528 + arch;
    const double u = 1 - t;
    x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
}

void drawBrows(cairo_t* cr, Rgb colour, int style)
{
    const double thick = style == 2 ? 22 : style == 3 ? 18 : 14;
    const int n = 24;
    for (double mirror : {1.0, -1.0}) {
        // Drops the current point, so the first line_to acts as a move_to. Without it the second
        // brow would be joined to the first by a stray edge.
        cairo_new_sub_path(cr);
        // Pass 0 runs along the upper edge from the inner end outwards and pass 1 returns along
        // the lower edge, giving one closed outline.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i <= n; ++i) {
                const double t = pass == 0 ? double(i) / n : double(n - i) / n;
                double x, y;
                browPoint(t, style, x, y);
                // Half the thickness at t. Style 4 tapers evenly from 7 to 1.75, while style 1
                // stays full for longer and ends at 2.8.
                const double w = thick * (style == 4 ? 1.0 - 0.75 * t : 1.0 - 0.6 * t * t) / 2;
                const double yy = pass == 0 ? y + w : y - w;
                const double xx = mirror > 0 ? x : 2 * Cx - x;
                cairo_line_to(cr, xx, yy);
            }
        }
        cairo_close_path(cr);
    }
    set(cr, colour);
    cairo_fill(cr);
}

static void lipsPath(cairo_t* cr)
{
    const double x = MouthX, y = MouthY;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 56, y);
    cairo_curve_to(cr, x - 40, y + 14, x - 22, y + 26, x - 12, y + 24);
    // Dips to y + 17 between two peaks at y + 24, forming the notch of the upper lip.
    cairo_curve_to(cr, x - 6, y + 23, x - 2, y + 18, x, y + 17);
    cairo_curve_to(cr, x + 2, y + 18, x + 6, y + 23, x + 12, y + 24);
    cairo_curve_to(cr, x + 22, y + 26, x + 40, y + 14, x + 56, y);
    cairo_curve_to(cr, x + 40, y - 24, x + 20, y - 30, x, y - 30);
    cairo_curve_to(cr, x - 20, y - 30, x - 40, y - 24, x - 56, y);
    cairo_close_path(cr);
}

void drawLips(cairo_t* cr, Rgb colour, bool gloss)
{
    lipsPath(cr);
    fillStroke(cr, colour, darker(colour, 0.3), 2.5);
    cairo_move_to(cr, MouthX - 54, MouthY);
    cairo_curve_to(cr, MouthX - 20, MouthY - 6, MouthX + 20, MouthY - 6, MouthX + 54, MouthY);
    set(cr, darker(colour, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (gloss) {
        ellipse(cr, MouthX + 14, MouthY - 16, 14, 5);
        set(cr, {1, 1, 1}, 0.6);
        cairo_fill(cr);
    }
}

void drawBlush(cairo_t* cr, Rgb colour, double alpha)
{
    for (double o : {-1.0, 1.0}) {
        Saved s(cr);
        // Moving before scaling keeps the offset in face units. The unit circle and its gradient
        // then stretch together into a 56 by 34 ellipse that fades to nothing at its rim.
        cairo_translate(cr, Cx + o * CheekDx, CheekY);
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

void drawEarrings(cairo_t* cr, int style)
{
    // The accent colour runs one behind the style: style 1 takes entry 0 and style 0 wraps round
    // to entry 7.
    const Rgb gold = rgb(0xf5c542), c = Accessory[(style + 7) % 8];
    for (double o : {-1.0, 1.0}) {
        const double x = Cx + o * (EarDx + 4), y = EarY - 38;
        switch (style) {
        case 0:  // small studs
            ellipse(cr, x, y, 7, 7);
            fillStroke(cr, gold, darker(gold, 0.3), 2);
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
            fillStroke(cr, gold, darker(gold, 0.3), 2);
            cairo_move_to(cr, x, y - 4);
            cairo_line_to(cr, x, y - 22);
            set(cr, gold);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            ellipse(cr, x, y - 36, 12, 16);
            fillStroke(cr, c, darker(c, 0.35), 2);
            break;
        case 3:
        case 7:  // stars
            star(cr, x, y - 18, 20, 9);
            fillStroke(cr, style == 3 ? gold : c, darker(gold, 0.35), 2);
            break;
        default:  // hearts
            heart(cr, x, y - 16, 18);
            fillStroke(cr, c, darker(c, 0.35), 2);
            break;
        }
    }
}

void drawOpenEyes(cairo_t* cr, const Girl& g)
{
    drawEyeWhites(cr);
    drawIrises(cr, g.iris);
    drawLashes(cr, rgb(0x1b1020), 1);
}

void toSmallHead(cairo_t* cr)
{
    // Maps (384, 470) to about (397, 836). The transform stays on the context, so the caller must
    // save and restore around it; line widths shrink too.
    cairo_translate(cr, HeadX0, HeadY0);
    cairo_scale(cr, HeadSx, HeadSy);
}

void drawPortrait(cairo_t* cr, const Girl& g)
{
    // The back hair lies under neck and face, while the fringe comes after the brows so that it
    // can fall over them.
    drawBaseHairBack(cr, g.hair);
    drawNeck(cr, g);
    drawFaceSkin(cr, g);
    drawBlush(cr, Blusher[0], 0.45);
    drawEyeWhites(cr);
    drawIrises(cr, g.iris);
    drawLashes(cr, rgb(0x1b1020), 2);
    drawBrows(cr, darker(g.hair, 0.35), 1);
    drawLips(cr, Lipstick[1], true);
    drawBaseFringe(cr, g.hair);
    drawHairClip(cr, g.top);
}

}  // namespace artgen
