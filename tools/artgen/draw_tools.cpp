// Tools: panel buttons and the pictures that follow the finger. A dragged
// tool's working end sits where the screen applies it (noted per tool).
#include "look.hpp"
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

const Rgb Wood = rgb(0xd9a066), Metal = rgb(0xc9d3de), Ink = rgb(0x4a3b55);
// Shared by the jars, the panel brushes and the dragged brushes. Loops below index it with 0 to 2,
// so it has to keep three entries.
const std::array<Rgb, 3> Cream = {rgb(0x7fd67a), rgb(0xff8fb8), rgb(0x9a5b34)};

// Pale round backing so every panel button reads as a button.
void backing(Canvas& c, Rgb tint)
{
    // The smaller side decides the radius, so the disc also fits a picture that is not square: 100
    // by 120 gives 47. The outline adds 2 more, leaving 1 unit free at the edge.
    const double r = std::min(c.width(), c.height()) / 2.0 - 3;
    ellipse(c.cr(), 0, 0, r, r);
    set(c.cr(), lighter(tint, 0.82));
    // Keeps the circle in the path so that the outline below can reuse it.
    cairo_fill_preserve(c.cr());
    set(c.cr(), lighter(tint, 0.3));
    cairo_set_line_width(c.cr(), 4);
    cairo_stroke(c.cr());
}

// Turns the axes for everything drawn afterwards, on top of any earlier turn, so callers set up a
// Saved first. With y upwards a negative angle leans a tool's tip to the right.
void rotated(cairo_t* cr, double deg) { cairo_rotate(cr, deg * M_PI / 180); }

// A brush along +y: handle below, bristles ending at y = tip.
void brush(cairo_t* cr, double tip, double len, double w, Rgb bristle)
{
    roundedRect(cr, -w * 0.25, tip - len, w * 0.5, len * 0.62, w * 0.2);
    fillStroke(cr, Wood, darker(Wood, 0.35), 2);
    roundedRect(cr, -w * 0.36, tip - len * 0.42, w * 0.72, len * 0.12, 3);
    fillStroke(cr, Metal, darker(Metal, 0.35), 2);
    cairo_move_to(cr, -w * 0.36, tip - len * 0.3);
    cairo_curve_to(cr, -w * 0.5, tip - len * 0.1, -w * 0.2, tip, 0, tip);
    cairo_curve_to(cr, w * 0.2, tip, w * 0.5, tip - len * 0.1, w * 0.36, tip - len * 0.3);
    cairo_close_path(cr);
    fillStroke(cr, bristle, darker(bristle, 0.35), 2);
}

void jar(Canvas& c, Rgb fill)
{
    cairo_t* cr = c.cr();
    backing(c, fill);
    roundedRect(cr, -30, -34, 60, 48, 10);
    fillStroke(cr, rgb(0xf5f0ff), Ink, 3);
    // The opening is centred at 14, the upper edge of the glass (-34 + 48), so the cream looks
    // level with the rim.
    ellipse(cr, 0, 14, 30, 10);
    fillStroke(cr, fill, darker(fill, 0.3), 3);
    ellipse(cr, -6, 16, 10, 3);
    set(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    ellipse(cr, 0, -12, 14, 10);  // label
    set(cr, fill);
    cairo_fill(cr);
}

// The point (x, y) is the centre of the head, and s scales the handle and line widths along with
// it. The handle is drawn first so that the head covers its upper end.
void showerHead(cairo_t* cr, double x, double y, double s)
{
    // Handle down to the right, head facing down.
    cairo_move_to(cr, x + 10 * s, y - 8 * s);
    cairo_curve_to(cr, x + 40 * s, y - 20 * s, x + 60 * s, y - 60 * s, x + 70 * s, y - 110 * s);
    set(cr, darker(Metal, 0.3));
    cairo_set_line_width(cr, 20 * s);
    cairo_stroke(cr);
    // The curve is repeated because cairo_stroke discards the path. The light line of 14 over the
    // dark one of 20 leaves a border of 3 on both sides, and both copies must keep the same
    // points.
    cairo_move_to(cr, x + 10 * s, y - 8 * s);
    cairo_curve_to(cr, x + 40 * s, y - 20 * s, x + 60 * s, y - 60 * s, x + 70 * s, y - 110 * s);
    set(cr, Metal);
    cairo_set_line_width(cr, 14 * s);
    cairo_stroke(cr);
    ellipse(cr, x, y, 34 * s, 22 * s);
    // The last argument leaves the path in place, which the stroke that follows depends on.
    fillVgrad(cr, y + 22 * s, lighter(Metal, 0.5), y - 22 * s, darker(Metal, 0.2), true);
    set(cr, darker(Metal, 0.45));
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    ellipse(cr, x, y - 8 * s, 26 * s, 10 * s);
    set(cr, rgb(0x6fb7e8));
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) {
        // Holes sit 9 apart, so the outermost edge is at 20.2, within the face's half-width of 26
        // (both times s).
        ellipse(cr, x + i * 9 * s, y - 8 * s, 2.2 * s, 2.2 * s);
        set(cr, rgb(0x1d5f8c));
        cairo_fill(cr);
    }
}

void foldedTowel(cairo_t* cr, double w, double h, Rgb c)
{
    roundedRect(cr, -w / 2, -h / 2, w, h * 0.55, 10);
    fillStroke(cr, darker(c, 0.08), darker(c, 0.35), 3);
    // The front fold starts at -0.02 h while the back one reaches 0.05 h, so they overlap and no
    // gap opens between them. Both stripes, at 0.12 h and 0.26 h, fall on the front fold.
    roundedRect(cr, -w / 2, -h * 0.02, w, h * 0.5, 10);
    fillStroke(cr, c, darker(c, 0.35), 3);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, -w / 2 + 6, h * 0.12 + i * h * 0.14);
        cairo_line_to(cr, w / 2 - 6, h * 0.12 + i * h * 0.14);
    }
    set(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void massager(cairo_t* cr, double s)
{
    roundedRect(cr, -10 * s, -60 * s, 20 * s, 60 * s, 8 * s);
    fillStroke(cr, rgb(0x9ad0ff), darker(rgb(0x9ad0ff), 0.4), 3);
    // The head spans -22 s to 50 s, the same limits the gradient below uses. It is painted over
    // the handle's upper end, which stops at 0.
    ellipse(cr, 0, 14 * s, 46 * s, 36 * s);
    fillVgrad(cr, 50 * s, rgb(0xd0ecff), -22 * s, rgb(0x58a6e6), true);
    set(cr, rgb(0x2a6fa8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7;
        // Seven knobs sit at equal angles on a ring 26 wide and 20 high, flattened to follow the
        // oval head.
        ellipse(cr, 26 * s * std::cos(a), 14 * s + 20 * s * std::sin(a), 6 * s, 6 * s);
        set(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
    ellipse(cr, 0, 14 * s, 7 * s, 7 * s);
    set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
}

// The origin is the middle of the rolling cylinder, with the handle hanging below. Both arms meet
// at -30 s, and the grip reaches up to -27 s, so it covers that corner.
void roller(cairo_t* cr, double s)
{
    const Rgb jade = rgb(0x6fd6a8);
    cairo_move_to(cr, -34 * s, 0);
    cairo_line_to(cr, -34 * s, -20 * s);
    cairo_line_to(cr, 0, -30 * s);
    cairo_move_to(cr, 34 * s, 0);
    cairo_line_to(cr, 34 * s, -20 * s);
    cairo_line_to(cr, 0, -30 * s);
    set(cr, Metal);
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
    roundedRect(cr, -7 * s, -75 * s, 14 * s, 48 * s, 6 * s);
    fillStroke(cr, rgb(0xff9cc7), darker(rgb(0xff9cc7), 0.4), 2);
    roundedRect(cr, -30 * s, -14 * s, 60 * s, 28 * s, 14 * s);
    fillVgrad(cr, 14 * s, lighter(jade, 0.5), -14 * s, darker(jade, 0.2), true);
    set(cr, darker(jade, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The two coordinate pairs noted inside differ by (55, 83), half the picture's size. Resizing the
// picture changes that offset, and the spout end has to be worked out again.
void steamer(Canvas& c)
{
    cairo_t* cr = c.cr();
    // Spout ends at (96, 159) from the lower-left corner: (41, 76) here.
    const Rgb body = rgb(0xb9a6ff);
    roundedRect(cr, -44, -78, 76, 110, 18);
    fillVgrad(cr, 32, lighter(body, 0.4), -78, darker(body, 0.15), true);
    set(cr, darker(body, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 10, 50, 30, 60, 41, 70);
    set(cr, darker(body, 0.4));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 10, 50, 30, 60, 41, 70);
    set(cr, lighter(body, 0.3));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Three discs share one path and one fill, so the translucent white stays even where they
    // overlap. Filling them separately would show the seams.
    ellipse(cr, -6, -20, 20, 20);  // a cloud on the label
    ellipse(cr, -22, -26, 12, 12);
    ellipse(cr, 10, -26, 12, 12);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void tweezers(Canvas& c, bool shut)
{
    cairo_t* cr = c.cr();
    // Tips at about (-94, 22): the screen plucks 100 left and 25 above the finger.
    const double open = shut ? 1 : 16;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 90, -10 + side * 4);
        cairo_curve_to(cr, 40, -10 + side * (open + 8), -40, 10 + side * (open * 0.8), -94, 22 + side * 1.5);
        set(cr, darker(Metal, 0.45));
        cairo_set_line_width(cr, 13);
        cairo_stroke(cr);
        cairo_move_to(cr, 90, -10 + side * 4);
        cairo_curve_to(cr, 40, -10 + side * (open + 8), -40, 10 + side * (open * 0.8), -94, 22 + side * 1.5);
        set(cr, side > 0 ? lighter(Metal, 0.4) : Metal);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    ellipse(cr, 88, -10, 9, 9);
    fillStroke(cr, rgb(0xff7eb6), darker(rgb(0xff7eb6), 0.4), 2);
    // The comma operators make the star, its colour and its fill one statement under the
    // condition. Splitting them up needs braces, or the colour and fill would run for open
    // tweezers too.
    if (shut)
        star(cr, -94, 22, 14, 5, 4), set(cr, rgb(0xfff07a)), cairo_fill(cr);
}

// Takes the loop centre (lx, ly) and the point (hx, hy) where rod and grip meet, so one routine
// serves both the icon and the dragged tool. The rod begins under the ring's outline, which keeps
// the loop open.
void pimpleTool(cairo_t* cr, double lx, double ly, double hx, double hy)
{
    cairo_move_to(cr, lx + 10, ly - 4);
    cairo_line_to(cr, hx, hy);
    set(cr, darker(Metal, 0.4));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    ellipse(cr, lx, ly, 12, 12);
    set(cr, darker(Metal, 0.4));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    ellipse(cr, lx, ly, 12, 12);
    set(cr, Metal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Saved s(cr);
    cairo_translate(cr, hx, hy);
    // Turns the x axis along the rod, pointing away from the loop, so the grip can be a plain
    // rectangle. From (-70, 30) to (10, -12) the angle is atan2(-42, 80), about -28 degrees. The
    // grip starts 10 units before the joint to cover the rod's end.
    cairo_rotate(cr, std::atan2(hy - ly, hx - lx));
    roundedRect(cr, -10, -10, 60, 20, 10);
    fillStroke(cr, rgb(0x7c5cff), darker(rgb(0x7c5cff), 0.4), 2.5);
}

// Makeup objects along +y with their working end at y = tip.
void lipstickTube(cairo_t* cr, double tip, double s, Rgb colour)
{
    roundedRect(cr, -16 * s, tip - 130 * s, 32 * s, 62 * s, 6 * s);
    fillStroke(cr, rgb(0x2b2b3a), rgb(0x111118), 2);
    roundedRect(cr, -13 * s, tip - 70 * s, 26 * s, 22 * s, 3 * s);
    fillStroke(cr, rgb(0xf5c542), darker(rgb(0xf5c542), 0.4), 2);
    cairo_move_to(cr, -10 * s, tip - 48 * s);
    // The left side stops 12 s short of the tip, which gives the stick its slanted cut.
    cairo_line_to(cr, -10 * s, tip - 12 * s);
    cairo_line_to(cr, 10 * s, tip);
    cairo_line_to(cr, 10 * s, tip - 48 * s);
    cairo_close_path(cr);
    fillStroke(cr, colour, darker(colour, 0.35), 2);
}

void pencil(cairo_t* cr, double tip, double len, double w, Rgb body, Rgb lead)
{
    roundedRect(cr, -w / 2, tip - len, w, len * 0.8, 3);
    fillStroke(cr, body, darker(body, 0.4), 2);
    cairo_move_to(cr, -w / 2, tip - len * 0.2);
    cairo_line_to(cr, 0, tip);
    cairo_line_to(cr, w / 2, tip - len * 0.2);
    cairo_close_path(cr);
    fillStroke(cr, Wood, darker(Wood, 0.35), 2);
    // The lead has to follow the slope of the wooden cone: a third of its height (0.2 / 3 is about
    // 0.067) goes with a third of its half-width (w / 6). Changing one fraction alone makes the
    // lead stick out or shrink inside the wood.
    cairo_move_to(cr, -w / 6, tip - len * 0.067);
    cairo_line_to(cr, 0, tip);
    cairo_line_to(cr, w / 6, tip - len * 0.067);
    cairo_close_path(cr);
    set(cr, lead);
    cairo_fill(cr);
}

void mascara(cairo_t* cr, double tip, double len, double w)
{
    roundedRect(cr, -w / 2, tip - len, w, len * 0.45, w / 2.5);
    fillStroke(cr, rgb(0xff4f8b), darker(rgb(0xff4f8b), 0.4), 2);
    cairo_move_to(cr, 0, tip - len * 0.55);
    cairo_line_to(cr, 0, tip - len * 0.3);
    set(cr, Metal);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // From the tip down: brush for 0.30 of the length, bare wand to 0.55, then the cap. The six
    // bristle lines reach 0.4 w to each side, past the core's 0.28 w, and so look like a fringe.
    roundedRect(cr, -w * 0.28, tip - len * 0.3, w * 0.56, len * 0.3, w * 0.25);
    set(cr, rgb(0x1b1b22));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, -w * 0.4, tip - len * 0.27 + i * len * 0.045);
        cairo_line_to(cr, w * 0.4, tip - len * 0.27 + i * len * 0.045);
    }
    set(cr, rgb(0x1b1b22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void applicator(cairo_t* cr, double tip, double len, double w, Rgb sponge)
{
    roundedRect(cr, -w * 0.12, tip - len, w * 0.24, len * 0.7, 3);
    fillStroke(cr, rgb(0x2b2b3a), rgb(0x111118), 2);
    // Centre offset and vertical radius are both 0.16 len, so the sponge ends exactly at the tip.
    // Its lower end at 0.32 len covers the stick, which stops at 0.30.
    ellipse(cr, 0, tip - len * 0.16, w * 0.3, len * 0.16);
    fillStroke(cr, sponge, darker(sponge, 0.35), 2);
}

void compact(Canvas& c)
{
    cairo_t* cr = c.cr();
    ellipse(cr, 0, 0, 34, 34);
    fillStroke(cr, rgb(0xffd1e3), darker(rgb(0xff8fab), 0.3), 3);
    ellipse(cr, 0, 0, 24, 24);
    fillVgrad(cr, 24, lighter(Blusher[0], 0.3), -24, Blusher[0]);
    heart(cr, 0, 0, 10);
    set(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

void palette(Canvas& c)
{
    cairo_t* cr = c.cr();
    roundedRect(cr, -38, -28, 76, 56, 10);
    fillStroke(cr, rgb(0x2b2b3a), rgb(0x111118), 2);
    for (int i = 0; i < 6; ++i) {
        // Remainder gives the column and quotient the row, starting at the upper left: i = 4 lands
        // at (0, -12). Shadow is read at 0 to 5 and needs at least six colours.
        ellipse(cr, -24 + (i % 3) * 24, 12 - (i / 3) * 24, 9, 9);
        set(cr, Shadow[static_cast<std::size_t>(i)]);
        cairo_fill(cr);
    }
}

void lensCase(Canvas& c)
{
    cairo_t* cr = c.cr();
    for (double o : {-1.0, 1.0}) {
        ellipse(cr, o * 20, 0, 18, 18);
        fillStroke(cr, o < 0 ? rgb(0x7ad0ff) : rgb(0xffa8d8), Ink, 3);
        ellipse(cr, o * 20, 0, 10, 10);
        set(cr, o < 0 ? Lens[0] : Lens[3]);
        cairo_fill(cr);
    }
    // The cups leave a gap of 4 in the middle; this square, 8 wide and painted last, bridges it.
    cairo_rectangle(cr, -4, -4, 8, 8);
    set(cr, Ink);
    cairo_fill(cr);
}

void comb(Canvas& c)
{
    cairo_t* cr = c.cr();
    Saved s(cr);
    rotated(cr, 20);
    // The spine starts at y = 4, where the teeth end (-22 + 26). Ten teeth 7 apart run from -32 to
    // 35, just inside the spine's 36.
    roundedRect(cr, -36, 4, 72, 16, 6);
    fillStroke(cr, rgb(0xff7eb6), darker(rgb(0xff7eb6), 0.4), 2);
    for (int i = 0; i < 10; ++i)
        cairo_rectangle(cr, -32 + i * 7, -22, 4, 26);
    set(cr, rgb(0xff7eb6));
    cairo_fill(cr);
}

void earringIcon(Canvas& c)
{
    cairo_t* cr = c.cr();
    for (double o : {-1.0, 1.0}) {
        ellipse(cr, o * 18, 20, 5, 5);
        fillStroke(cr, rgb(0xf5c542), darker(rgb(0xf5c542), 0.4), 2);
        heart(cr, o * 18, -6, 16);
        fillStroke(cr, o < 0 ? Accessory[0] : Accessory[1], Ink, 2);
    }
}

void finish(Canvas& c)
{
    cairo_t* cr = c.cr();
    candyCircle(cr, 0, 0, c.width() / 2.0 - 3, rgb(0x3cc46a));
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -6, -16);
    cairo_line_to(cr, 24, 18);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
}

using Draw = void (*)(Canvas&);

// Returns a painter that draws the button disc first and the tool on top. Tint and function
// pointer are copied into the closure, so they remain valid after this call. Because Draw is a
// plain pointer, lambdas passed here cannot capture anything.
Painter onBacking(Rgb tint, Draw d)
{
    return [tint, d](Canvas& c, const Picture&) {
        backing(c, tint);
        d(c);
    };
}

}  // namespace

// Panel pictures mostly go through a backing disc, while the dragged tools are drawn bare so that
// nothing but the tool follows the finger.
void registerTools(Registry& r)
{
    for (int i = 0; i < 3; ++i) {
        const Rgb col = Cream[static_cast<std::size_t>(i)];
        // The colour is captured by value because this lambda runs long after the loop variable is
        // gone.
        r["tool_jar_" + std::to_string(i + 1)] = [col](Canvas& c, const Picture&) { jar(c, col); };
        r["tool_brush_" + std::to_string(i + 1)] = [col](Canvas& c, const Picture&) {
            backing(c, col);
            Saved s(c.cr());
            rotated(c.cr(), -35);
            brush(c.cr(), 40, 84, 30, col);
        };
    }
    // Dragged brushes: the stamp lands 50 above the finger, on the bristles.
    const std::pair<const char*, std::size_t> brushes[] = {{"use_brush_1", 0}, {"use_brush_2", 2}, {"use_brush_3", 1}};
    for (const auto& [kind, col] : brushes) {
        // A plain local is captured because lambdas could not capture structured bindings before
        // C++20.
        const Rgb bristle = Cream[col];
        r[kind] = [bristle](Canvas& c, const Picture&) { brush(c.cr(), 86, 174, 46, bristle); };
    }
    r["tool_shower"] = onBacking(rgb(0x6fb7e8), [](Canvas& c) { showerHead(c.cr(), -12, 16, 0.55); });
    r["use_shower"] = [](Canvas& c, const Picture&) { showerHead(c.cr(), -30, 62, 0.9); };
    r["tool_towel"] = onBacking(rgb(0xff9cc7), [](Canvas& c) { foldedTowel(c.cr(), 66, 60, rgb(0xff9cc7)); });
    r["use_towel"] = [](Canvas& c, const Picture&) { foldedTowel(c.cr(), 140, 110, rgb(0xff9cc7)); };
    r["tool_sponge"] = onBacking(rgb(0xffe066), [](Canvas& c) {
        roundedRect(c.cr(), -32, -22, 64, 44, 12);
        fillStroke(c.cr(), rgb(0xffe066), darker(rgb(0xffe066), 0.4), 3);
    });
    r["tool_massager"] = onBacking(rgb(0x58a6e6), [](Canvas& c) { massager(c.cr(), 0.65); });
    r["use_masaj"] = [](Canvas& c, const Picture&) { massager(c.cr(), 1.15); };
    r["tool_roller"] = onBacking(rgb(0x6fd6a8), [](Canvas& c) {
        Saved s(c.cr());
        // The roller hangs mostly below its origin, from -52.5 to 9.8 at this scale, so it is
        // raised by 12 to sit nearer the middle of the button.
        cairo_translate(c.cr(), 0, 12);
        roller(c.cr(), 0.7);
    });
    r["use_roller"] = [](Canvas& c, const Picture&) { roller(c.cr(), 1.3); };
    r["tool_smoke"] = [](Canvas& c, const Picture&) { steamer(c); };
    r["tool_tweezers"] = [](Canvas& c, const Picture&) { tweezers(c, false); };
    r["tool_tweezers_shut"] = [](Canvas& c, const Picture&) { tweezers(c, true); };
    r["tool_pimple_icon"] = onBacking(rgb(0x7c5cff), [](Canvas& c) { pimpleTool(c.cr(), -24, 18, 6, -6); });
    // Loop 70 left and 30 above the finger, where the screen pops pimples.
    r["use_pimple"] = [](Canvas& c, const Picture&) { pimpleTool(c.cr(), -70, 30, 10, -12); };
    r["btn_finish"] = [](Canvas& c, const Picture&) { finish(c); };

    // Makeup: the bar's eyebrow pencil is also the dragged eyebrow tool, so
    // its tip is at the top, 46 above the centre.
    r["mk_brow_pencil"] =
        onBacking(rgb(0x8a5a32), [](Canvas& c) { pencil(c.cr(), 46, 92, 18, rgb(0x8a5a32), rgb(0x3a2212)); });
    r["mk_lipstick"] = onBacking(Lipstick[0], [](Canvas& c) {
        Saved s(c.cr());
        rotated(c.cr(), -20);
        lipstickTube(c.cr(), 40, 0.62, Lipstick[0]);
    });
    r["mk_blush_compact"] = onBacking(Blusher[0], compact);
    r["mk_blush_brush"] = onBacking(Blusher[0], [](Canvas& c) {
        Saved s(c.cr());
        rotated(c.cr(), -30);
        brush(c.cr(), 40, 84, 36, Blusher[0]);
    });
    r["mk_liner"] = onBacking(Liner[0], [](Canvas& c) {
        Saved s(c.cr());
        rotated(c.cr(), -30);
        pencil(c.cr(), 42, 84, 14, rgb(0x2b2b3a), rgb(0x111111));
    });
    r["mk_mascara"] = onBacking(rgb(0xff4f8b), [](Canvas& c) {
        Saved s(c.cr());
        rotated(c.cr(), -30);
        mascara(c.cr(), 40, 84, 22);
    });
    r["mk_palette"] = onBacking(Shadow[0], palette);
    r["mk_lens"] = onBacking(Lens[0], lensCase);
    r["mk_comb"] = onBacking(rgb(0xff7eb6), comb);
    r["mk_earring"] = onBacking(rgb(0xf5c542), earringIcon);
    // Dragged makeup tools: the stamp lands 50 above the finger.
    r["use_lipstick"] = [](Canvas& c, const Picture&) { lipstickTube(c.cr(), 74, 1.15, Lipstick[0]); };
    // With tip 76 and length 150 the bristles cover y 31 to 76, so the stamp height of 50 falls
    // inside them. The other dragged makeup tools end at 74 for the same reason; moving a tip
    // means checking that height again.
    r["use_blush_brush"] = [](Canvas& c, const Picture&) { brush(c.cr(), 76, 150, 50, Blusher[0]); };
    r["use_liner"] = [](Canvas& c, const Picture&) { pencil(c.cr(), 74, 150, 20, rgb(0x2b2b3a), rgb(0x111111)); };
    r["use_mascara"] = [](Canvas& c, const Picture&) { mascara(c.cr(), 74, 150, 30); };
    r["use_shadow"] = [](Canvas& c, const Picture&) { applicator(c.cr(), 74, 150, 50, Shadow[0]); };
}

}  // namespace artgen
