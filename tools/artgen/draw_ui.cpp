// Buttons, signs, plates, bars and the small technical pictures.
#include "face_parts.hpp"
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

const Rgb White{1, 1, 1};
const Rgb Outline = rgb(0x7a2450);

// Uses the smaller side, less a margin of 3, so a circle fits whatever the proportions. The button
// painters divide the result by a design radius to get their scale.
double radius(const Canvas& c) { return std::min(c.width(), c.height()) / 2.0 - 3; }

void speaker(cairo_t* cr, double s)
{
    cairo_move_to(cr, -22 * s, -9 * s);
    cairo_line_to(cr, -10 * s, -9 * s);
    cairo_line_to(cr, 4 * s, -22 * s);
    cairo_line_to(cr, 4 * s, 22 * s);
    cairo_line_to(cr, -10 * s, 9 * s);
    cairo_line_to(cr, -22 * s, 9 * s);
    cairo_close_path(cr);
    set(cr, White);
    cairo_fill(cr);
}

// The icon is designed for a radius of 45: a picture 96 units wide gives exactly that and a scale
// of 1, and other sizes stretch in proportion.
void soundButton(Canvas& c, bool on)
{
    cairo_t* cr = c.cr();
    const double s = radius(c) / 45;
    candyCircle(cr, 0, 0, radius(c), on ? rgb(0x3fa9f5) : rgb(0x9aa5b8));
    speaker(cr, s);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Starts the second wave separately; without it cairo_arc would join it to the end of
            // the first with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 6 * s, 0, 10 * s * i, -0.8, 0.8);
        }
        set(cr, White);
        cairo_set_line_width(cr, 5 * s);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, 10 * s, -12 * s);
        cairo_line_to(cr, 30 * s, 12 * s);
        cairo_move_to(cr, 10 * s, 12 * s);
        cairo_line_to(cr, 30 * s, -12 * s);
        set(cr, rgb(0xff3b5c));
        cairo_set_line_width(cr, 6 * s);
        cairo_stroke(cr);
    }
}

// Walls are filled without setting a colour because stroking the roof clears the path but keeps
// white as the source. A colour change placed between the two would tint the walls.
void house(cairo_t* cr, double s)
{
    cairo_move_to(cr, -26 * s, 2 * s);
    cairo_line_to(cr, 0, 26 * s);
    cairo_line_to(cr, 26 * s, 2 * s);
    set(cr, White);
    cairo_set_line_width(cr, 7 * s);
    cairo_stroke(cr);
    cairo_rectangle(cr, -17 * s, -22 * s, 34 * s, 26 * s);
    cairo_fill(cr);
    cairo_rectangle(cr, -5 * s, -22 * s, 10 * s, 14 * s);
    set(cr, rgb(0xff7eb6));
    cairo_fill(cr);
}

void gear(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, r = (i % 2 == 0) ? 28 * s : 21 * s;
        // Alternating radii of 28 and 21 over sixteen equal arcs give eight teeth. Here the line
        // cairo_arc draws from the previous end point is wanted, as it forms the tooth flanks, so
        // no new sub-path is started inside the loop.
        cairo_arc(cr, 0, 0, r, a0, a0 + M_PI / 8);
    }
    cairo_close_path(cr);
    set(cr, White);
    cairo_fill(cr);
    // The hole is painted, not cut out, in the colour btn_settings passes as its base. Change that
    // base and this has to change too.
    ellipse(cr, 0, 0, 9 * s, 9 * s);
    set(cr, rgb(0x8e6cf0));
    cairo_fill(cr);
}

void refreshArrow(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    // Leaves a gap of 0.8 radians, from -0.2 to 0.6. The arrowhead is placed at the 0.6 end, about
    // (16.5, 11.3) times s, so a new start angle must also go into the variable a below.
    cairo_arc(cr, 0, 0, 20 * s, 0.6, 2 * M_PI - 0.2);
    set(cr, White);
    cairo_set_line_width(cr, 7 * s);
    cairo_stroke(cr);
    const double a = 0.6, x = 20 * s * std::cos(a), y = 20 * s * std::sin(a);
    cairo_move_to(cr, x + 12 * s, y + 2 * s);
    cairo_line_to(cr, x - 4 * s, y - 12 * s);
    cairo_line_to(cr, x - 8 * s, y + 12 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void menuLines(cairo_t* cr, double s)
{
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -20 * s, i * 13 * s);
        cairo_line_to(cr, 20 * s, i * 13 * s);
    }
    set(cr, White);
    cairo_set_line_width(cr, 7 * s);
    cairo_stroke(cr);
}

void backdropIcon(cairo_t* cr, double s)
{
    roundedRect(cr, -26 * s, -20 * s, 52 * s, 40 * s, 5 * s);
    set(cr, White);
    cairo_fill(cr);
    // The hills stay 4 units inside the card, so a white border remains around them like that of a
    // photograph.
    cairo_move_to(cr, -22 * s, -16 * s);
    cairo_line_to(cr, -6 * s, 6 * s);
    cairo_line_to(cr, 6 * s, -6 * s);
    cairo_line_to(cr, 12 * s, 0);
    cairo_line_to(cr, 22 * s, -16 * s);
    cairo_close_path(cr);
    set(cr, rgb(0x35c48e));
    cairo_fill(cr);
    ellipse(cr, 12 * s, 10 * s, 5 * s, 5 * s);
    set(cr, rgb(0xffc53d));
    cairo_fill(cr);
}

// Adapts an icon function to a painter. The icon receives a scale of 1 at radius 45 and draws over
// the disc, centred on the origin.
Painter circleButton(Rgb base, void (*icon)(cairo_t*, double))
{
    return [base, icon](Canvas& c, const Picture&) {
        candyCircle(c.cr(), 0, 0, radius(c), base);
        icon(c.cr(), radius(c) / 45);
    };
}

// The closure stores the pointer and not the characters, so word must outlive the painter; string
// literals do.
Painter wordButton(Rgb base, const char* word, double size)
{
    return [base, word, size](Canvas& c, const Picture&) {
        candyCircle(c.cr(), 0, 0, radius(c), base);
        // Text sizes are stated for a radius of 50, unlike the icons' 45: size 24 on a radius of
        // 45 is drawn at 21.6.
        text(c.cr(), word, 0, 0, size * radius(c) / 50, White, darker(base, 0.4), 4);
    };
}

void play(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    candyRect(cr, 0, 0, c.width() - 6, c.height() - 8, 40, rgb(0xff4f8b));
    cairo_move_to(cr, -78, -18);
    cairo_line_to(cr, -78, 18);
    cairo_line_to(cr, -50, 0);
    cairo_close_path(cr);
    set(cr, White);
    cairo_fill(cr);
    text(cr, "PLAY", 20, 0, 54, White, Outline, 6);
}

void sign(Canvas& c, const char* word, Rgb base)
{
    cairo_t* cr = c.cr();
    const double w = c.width() - 8, h = c.height() - 10;
    roundedRect(cr, -w / 2, -h / 2 + 2, w, h, 16);
    fillVgrad(cr, h / 2, lighter(base, 0.35), -h / 2, darker(base, 0.1), true);
    set(cr, White);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Shrinks long words to about 150 units and leaves short ones at 40. A word measuring 200 gets
    // 40 * 150 / 200 = 30. Holding the divisor at 150 or more prevents enlargement and a division
    // by zero for an empty word.
    const double size = std::min(40.0, 40 * 150 / std::max(150.0, textWidth(cr, word, 40)));
    text(cr, word, 0, 0, size, White, darker(base, 0.45), 5);
}

void namePlate(Canvas& c, const Picture& p)
{
    // Picture indexes count from 1 here. Index 0 or below is clamped to the first girl before the
    // cast, which would otherwise turn a negative into a huge number, and indexes past the end
    // wrap round. The list must not be empty, as its size is the divisor.
    const Girl& g = Girls[static_cast<std::size_t>(std::max(p.index - 1, 0)) % Girls.size()];
    cairo_t* cr = c.cr();
    const double w = c.width() - 6, h = c.height() - 8;
    cairo_move_to(cr, -w / 2, h / 2);
    cairo_line_to(cr, w / 2, h / 2);
    // Both ends are notched 12 units inwards at mid-height, giving a ribbon shape.
    cairo_line_to(cr, w / 2 - 12, 0);
    cairo_line_to(cr, w / 2, -h / 2);
    cairo_line_to(cr, -w / 2, -h / 2);
    cairo_line_to(cr, -w / 2 + 12, 0);
    cairo_close_path(cr);
    fillVgrad(cr, h / 2, lighter(g.top, 0.3), -h / 2, darker(g.top, 0.1), true);
    set(cr, White);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    text(cr, g.name, 0, 0, 32, White, darker(g.top, 0.5), 4);
}

void logo(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    for (int i = 0; i < 6; ++i) {
        heart(cr, -175 + i * 70, 75 - (i % 2) * 140, 14);
        set(cr, rgb(0xff7eb6), 0.9);
        cairo_fill(cr);
    }
    // Drawn twice at the same spot: the wide white outline goes down first, and the narrow dark
    // one over it leaves a white halo. In the reverse order the white would cover the dark line.
    text(cr, "Makeover", 0, 20, 80, rgb(0xff4f8b), White, 12);
    text(cr, "Makeover", 0, 20, 80, rgb(0xff4f8b), Outline, 4);
    text(cr, "spa  makeup  dress up", 0, -52, 28, rgb(0x8e6cf0), White, 8);
    star(cr, 175, 62, 20, 8);
    set(cr, rgb(0xffd23f));
    cairo_fill(cr);
}

void tree(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    cairo_move_to(cr, -14, -205);
    cairo_curve_to(cr, -6, -60, -20, 40, 0, 100);
    cairo_curve_to(cr, 20, 40, 6, -60, 14, -205);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0x9c6b4e), rgb(0x5e3b28), 3);
    // Rows hold x, y and radius. Later puffs overlap earlier ones, and the first already hides the
    // pointed top of the trunk at (0, 100).
    const double puffs[][3] = {{0, 140, 60}, {-40, 90, 45}, {40, 95, 45}, {-30, 170, 40}, {30, 175, 40}, {0, 60, 40}};
    for (const auto& p : puffs) {
        ellipse(cr, p[0], p[1], p[2], p[2]);
        fillStroke(cr, rgb(0xffb6d5), rgb(0xe86aa6), 3);
    }
    for (int i = 0; i < 9; ++i) {
        star(cr, -45 + (i * 37) % 90, 60 + (i * 29) % 140, 7, 3);
        set(cr, White, 0.9);
        cairo_fill(cr);
    }
}

void loadingPortrait(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double x = 384, y = 835;
    ellipse(cr, x, y, 140, 150);
    fillStroke(cr, rgb(0xffe3f0), White, 12);
    ellipse(cr, x, y, 140, 150);
    set(cr, rgb(0xff7eb6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    {
        Saved s(cr);
        // The white ring is 12 wide on radii of 140 and 150, so its inner edge lies at 134 and
        // 144. Clipping there keeps the portrait from spilling over the ring. The clip is set
        // before the scaling below, which would shrink this oval too.
        ellipse(cr, x, y, 134, 144);
        cairo_clip(cr);
        // Cairo applies these to points in reverse: the face centre is moved to the origin, scaled
        // to 0.38, then placed 20 below the oval's centre. The enclosing block ends before the
        // word is drawn, since that lies outside the clip.
        cairo_translate(cr, x, y - 20);
        cairo_scale(cr, 0.38, 0.38);
        cairo_translate(cr, -face::Cx, -face::Cy);
        drawPortrait(cr, Girls[0]);
    }
    // The blinking dots follow the word, at x 568..610.
    text(cr, "Loading", 445, 615, 64, rgb(0xff4f8b), White, 10);
}

void barFrame(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    // Shrinking by 4 leaves 2 units on each side, just enough for the outer half of the outline. A
    // corner radius of half the height gives round ends.
    const double w = c.width() - 4, h = c.height() - 4;
    roundedRect(cr, -w / 2, -h / 2, w, h, h / 2);
    set(cr, rgb(0x5a2d82), 0.45);
    cairo_fill_preserve(cr);
    set(cr, White);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void barFill(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, -w / 2, -h / 2, w, h, h / 2);
    fillVgrad(cr, h / 2, rgb(0xffa8d0), -h / 2, rgb(0xff3f8e), true);
    Saved s(cr);
    // Uses the pill path the gradient fill left behind and then clears it, so the stripes start
    // from an empty path. Stripes lean 20 to the right and run past the end; the clip trims them.
    cairo_clip(cr);
    for (double x = -w / 2; x < w / 2; x += 30) {
        cairo_move_to(cr, x, -h / 2);
        cairo_line_to(cr, x + 14, -h / 2);
        cairo_line_to(cr, x + 34, h / 2);
        cairo_line_to(cr, x + 20, h / 2);
        cairo_close_path(cr);
    }
    set(cr, White, 0.25);
    cairo_fill(cr);
}

void panelStrip(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The shape reaches 30 below the canvas, as far as its corner radius, so the lower corners are
    // cut off and the strip meets the bottom edge squarely. Its top stops 4 below the upper edge,
    // leaving room for the outline.
    roundedRect(cr, -w / 2 + 2, -h / 2 - 30, w - 4, h + 26, 30);
    fillVgrad(cr, h / 2, rgb(0xffd6ea), -h / 2, rgb(0xff9cc7), true);
    set(cr, White);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void listPanel(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width() - 8, h = c.height() - 8;
    roundedRect(cr, -w / 2, -h / 2, w, h, 24);
    set(cr, rgb(0xfff0f7), 0.92);
    cairo_fill_preserve(cr);
    set(cr, rgb(0xff7eb6));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Text is fixed at 28 with no fitting as in sign, so a longer word needs a wider picture or a
// smaller size.
void corner(Canvas& c, const char* word, Rgb base)
{
    cairo_t* cr = c.cr();
    const double w = c.width() - 6, h = c.height() - 20;
    roundedRect(cr, -w / 2, -h / 2, w, h, 12);
    fillVgrad(cr, h / 2, lighter(base, 0.3), -h / 2, base, true);
    set(cr, White);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    text(cr, word, 0, 0, 28, White, darker(base, 0.5), 4);
}

// Opaque from the centre to solid, a fraction of the radius between 0 and 1, then fading to
// nothing at the rim. With a width of 64 and solid 0.6 the fade starts at 19.2 of 32.
void softDot(Canvas& c, Rgb col, double solid)
{
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 1);
    cairo_pattern_add_color_stop_rgba(p, solid, col.r, col.g, col.b, 1);
    // The outer stop repeats the colour with zero alpha, so the edge loses opacity without
    // shifting towards black.
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Gives up this function's own reference; the context holds another for as long as the pattern
    // is its source.
    cairo_pattern_destroy(p);
}

}  // namespace

// Functions that already have the painter signature are stored directly; those needing a word,
// colour or switch are wrapped in a lambda that supplies it.
void registerUi(Registry& r)
{
    r["btn_play"] = play;
    r["btn_more"] = wordButton(rgb(0xff9f1c), "MORE", 24);
    r["btn_sound"] = [](Canvas& c, const Picture&) { soundButton(c, true); };
    r["btn_mute"] = [](Canvas& c, const Picture&) { soundButton(c, false); };
    r["btn_home"] = circleButton(rgb(0xff4f8b), house);
    r["btn_settings"] = circleButton(rgb(0x8e6cf0), gear);
    r["btn_menu"] = circleButton(rgb(0x2ec4b6), menuLines);
    r["btn_refresh"] = circleButton(rgb(0x4cd18a), refreshArrow);
    r["btn_show"] = wordButton(rgb(0xff4f8b), "SHOW", 26);
    r["btn_backdrop"] = circleButton(rgb(0x3fa9f5), backdropIcon);
    r["logo"] = logo;
    r["tree"] = tree;
    r["sign_spa"] = [](Canvas& c, const Picture&) { sign(c, "SPA", rgb(0x2ec4b6)); };
    r["sign_makeup"] = [](Canvas& c, const Picture&) { sign(c, "MAKEUP", rgb(0xff4f8b)); };
    r["sign_dressup"] = [](Canvas& c, const Picture&) { sign(c, "DRESS UP", rgb(0x8e6cf0)); };
    r["sign_photo"] = [](Canvas& c, const Picture&) { sign(c, "PHOTO", rgb(0xff9f1c)); };
    r["char_name"] = namePlate;
    r["loading_portrait"] = loadingPortrait;
    r["loading_dot"] = [](Canvas& c, const Picture&) {
        ellipse(c.cr(), 0, 0, 6, 6);
        fillStroke(c.cr(), rgb(0xff4f8b), White, 2);
    };
    r["bar_frame"] = barFrame;
    r["bar_fill"] = barFill;
    r["bottom_panel"] = panelStrip;
    r["list_panel"] = listPanel;
    r["corner_makeup"] = [](Canvas& c, const Picture&) { corner(c, "MAKEUP", rgb(0xff4f8b)); };
    r["corner_dressup"] = [](Canvas& c, const Picture&) { corner(c, "DRESS UP", rgb(0x8e6cf0)); };
    // Opaque to 60 % of the radius, then fading out: the soft brush edge.
    r["render_brush"] = [](Canvas& c, const Picture&) { softDot(c, White, 0.6); };
    r["dummy_dot"] = [](Canvas& c, const Picture&) { softDot(c, rgb(0xff0000), 0.5); };
    r["particle_drop"] = [](Canvas& c, const Picture&) { softDot(c, rgb(0xe0f6ff), 0.4); };
    // A solid part of just 0.05 makes the puff fade almost from its centre, so overlapping
    // particles blend softly.
    r["particle_smoke"] = [](Canvas& c, const Picture&) { softDot(c, White, 0.05); };
    r["particle_star"] = [](Canvas& c, const Picture&) {
        star(c.cr(), 0, 0, c.width() / 2.0 - 1, c.width() / 5.0);
        set(c.cr(), White);
        cairo_fill(c.cr());
    };
}

}  // namespace artgen
