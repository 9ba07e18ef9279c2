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

const Rgb BrowBrown = rgb(0x4a2c1a);

const Girl& girlOf(const Picture& p)
{
    // "name.png" is girl 1, "name2.png" .. "name4.png" the others.
    const int i = p.index <= 1 ? 0 : p.index - 1;
    return Girls[static_cast<std::size_t>(i) % Girls.size()];
}

// Callers paint the neck first, so the cloth covers its lower end. Without robe the neckline is a
// curve that dips to about y 129.
void shoulders(cairo_t* cr, Rgb cloth, bool robe)
{
    cairo_move_to(cr, Cx - 330, -20);
    cairo_curve_to(cr, Cx - 330, 120, Cx - 200, 170, Cx - 70, 185);
    cairo_line_to(cr, Cx + 70, 185);
    cairo_curve_to(cr, Cx + 200, 170, Cx + 330, 120, Cx + 330, -20);
    cairo_close_path(cr);
    fillStroke(cr, cloth, darker(cloth, 0.25), 4);
    if (robe) {  // crossed bathrobe collar
        cairo_move_to(cr, Cx - 90, 185);
        cairo_line_to(cr, Cx + 40, -20);
        cairo_move_to(cr, Cx + 90, 185);
        // Ends where the first edge passes at y 60, near x = Cx - 11, so this edge seems tucked
        // under it.
        cairo_line_to(cr, Cx - 10, 60);
        set(cr, darker(cloth, 0.2));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, Cx - 80, 185);
        cairo_curve_to(cr, Cx - 40, 110, Cx + 40, 110, Cx + 80, 185);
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
        // Unsigned overflow wraps modulo 2^32, which is the generator's modulus, so s must stay
        // exactly 32 bits wide.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits, the more random ones in such a generator, become a value from 0 up to
        // but not including 1. From s = 0 the first step gives 1013904223 and so about 0.236.
        return (s >> 8) / double(1u << 24);
    }
};

// Leaves out fringe, brows and lips: the towel, brows and lips are pictures of their own, laid out
// in the same units.
void spaCharacter(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const Girl& g = girlOf(p);
    drawBaseHairBack(cr, g.hair);
    drawNeck(cr, g);
    shoulders(cr, rgb(0xfff4f8), true);
    drawFaceSkin(cr, g);
    drawBlush(cr, Blusher[0], 0.3);
    drawOpenEyes(cr, g);
}

// Leaves out eyes, brows and lips, since the eye white, lens, brow and lip layers registered below
// supply them. The fringe comes last so it falls over the forehead.
void makeupCharacter(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const Girl& g = girlOf(p);
    drawBaseHairBack(cr, g.hair);
    drawNeck(cr, g);
    shoulders(cr, g.top, false);
    drawFaceSkin(cr, g);
    drawBaseFringe(cr, g.hair);
}

void towel(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const Rgb pink = rgb(0xff9cc7);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, Cx - 300, 560);
    cairo_curve_to(cr, Cx - 340, 800, Cx - 230, 930, Cx, 935);
    cairo_curve_to(cr, Cx + 230, 930, Cx + 340, 800, Cx + 300, 560);
    // The lower edge arches from y 560 at the sides to 650 in the middle, so the towel hangs lower
    // beside the face than above it.
    cairo_curve_to(cr, Cx + 200, 680, Cx - 200, 680, Cx - 300, 560);
    cairo_close_path(cr);
    fillVgrad(cr, 930, lighter(pink, 0.4), 600, pink, true);
    set(cr, darker(pink, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {  // terry-cloth stripes
        const double y = 700 + i * 45;
        // Each stripe ends 20 nearer the centre than the one below it, following the towel's
        // narrowing sides; no clip is set to cut off longer ones.
        cairo_move_to(cr, Cx - 290 + i * 20, y - 40);
        cairo_curve_to(cr, Cx - 150, y + 30, Cx + 150, y + 30, Cx + 290 - i * 20, y - 40);
    }
    set(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    ellipse(cr, Cx + 40, 955, 110, 62);  // the twist on top
    fillVgrad(cr, 1017, lighter(pink, 0.5), 893, pink, true);
    set(cr, darker(pink, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, Cx - 30, 925);
    cairo_curve_to(cr, Cx + 20, 985, Cx + 80, 990, Cx + 120, 950);
    cairo_stroke(cr);
}

void spaLips(Canvas& c, const Picture&) { drawLips(c.cr(), rgb(0xee8a96), true); }

// Shuts the eyes of the spa face: the lid is filled over them, then the lash line and the lashes
// are stroked as one path.
void closeEyes(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const Rgb lid = rgb(0xc9a3e6);
    for (Side s : {Side::Left, Side::Right}) {
        const double x = eyeX(s);
        eyePath(cr, x, EyeY, 5);
        fillVgrad(cr, EyeY + EyeRy, lighter(lid, 0.4), EyeY - EyeRy, lid, true);
        set(cr, darker(lid, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Closed lashes: a smile-shaped line with short lashes hanging down.
        cairo_move_to(cr, x - EyeRx, EyeY);
        cairo_curve_to(cr, x - 25, EyeY - 26, x + 25, EyeY - 26, x + EyeRx, EyeY);
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0, bx = x - EyeRx + 2 * EyeRx * t;
            // Keeps the roots on the lash line: at t = 0.5 the root is 20 below EyeY, against 19.5
            // on the curve.
            const double by = EyeY - 20 * std::sin(t * M_PI);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + (t - 0.5) * 14, by - 14);
        }
        set(cr, rgb(0x2a1830));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void spaBrows(Canvas& c, const Picture&) { drawBrows(c.cr(), BrowBrown, 1); }

void darkCircles(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    for (Side s : {Side::Left, Side::Right}) {
        const double x = eyeX(s);
        Saved sv(cr);
        cairo_translate(cr, x, EyeY - EyeRy - 8);
        // From here a unit circle is an ellipse with radii 0.95 * EyeRx and 20. The gradient is
        // set under the same scale and is flattened with it.
        cairo_scale(cr, EyeRx * 0.95, 20);
        // Centred near the top of the shape and gone at 1.3, so the colour fades out before the
        // bottom rim, which is 1.5 away.
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.5, 0, 0, 0.5, 1.3);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.2, 0.4, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.2, 0.4, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);  // crescent under the eye
        // The upper edge bulges to 0.375, or 7.5 units after scaling. As the origin is 8 below the
        // eye's lower edge, the shadow starts 0.5 under it.
        cairo_curve_to(cr, 0.5, 0.5, -0.5, 0.5, -1, 0);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this drops only ours; without it
        // each eye would leak one.
        cairo_pattern_destroy(p);
    }
}

void dirtyFace(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    Saved sv(cr);
    // Blots and specks are spread over the whole picture box, so the face outline is needed as a
    // clip to keep them off the background.
    facePath(cr);
    cairo_clip(cr);
    // A fixed seed restarts the same sequence on each call. Each blot takes four numbers (x, y,
    // size, squash), so an extra draw would move all later blots and specks.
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

// Each stage is centred on the origin and sized from r, so it follows the picture's width. Any
// index but 1 or 2 gives the popped mark.
void pimple(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0 - 2;
    switch (p.index) {
    case 1:  // a red bump
        softShadow(cr, 0, 0, r, r, 0.0);
        ellipse(cr, 0, 0, r * 0.95, r * 0.95);
        set(cr, rgb(0xe0485a), 0.35);
        cairo_fill(cr);
        ellipse(cr, 0, 0, r * 0.55, r * 0.55);
        fillStroke(cr, rgb(0xe0485a), rgb(0xa8283a), 2);
        ellipse(cr, -r * 0.15, r * 0.2, r * 0.18, r * 0.14);
        set(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
        break;
    case 2:  // swollen, white head
        ellipse(cr, 0, 0, r, r);
        set(cr, rgb(0xe0485a), 0.45);
        cairo_fill(cr);
        ellipse(cr, 0, 0, r * 0.7, r * 0.7);
        fillStroke(cr, rgb(0xf06a78), rgb(0xa8283a), 2);
        ellipse(cr, 0, r * 0.05, r * 0.35, r * 0.35);
        fillStroke(cr, rgb(0xfff6d8), rgb(0xd8c890), 1.5);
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
    // Root and tip lie at opposite ends: with dx = 0.4 and dy = 1 the hair runs from (-0.24 hw,
    // -hh) to (0.4 hw, hh).
    cairo_move_to(cr, -dx * hw * 0.6, -dy * hh);
    cairo_curve_to(cr, dx * hw * 0.2, -dy * hh * 0.2, -dx * hw * 0.1, dy * hh * 0.4, dx * hw, dy * hh);
    set(cr, rgb(0x3a2212));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

const std::array<Rgb, 4> MaskColour = {rgb(0x7fd67a), rgb(0xff8fb8), rgb(0x9a5b34), rgb(0x8f8cf2)};

void mask(Canvas& c, const Picture& p)
{
    cairo_t* cr = c.cr();
    // Masks 1 to 4 take entries 0 to 3 and mask 5 starts over. The 4 repeats the table's length
    // and has to change with it.
    const Rgb col = MaskColour[static_cast<std::size_t>(p.index - 1) % 4];
    // Under the even-odd rule the eye and mouth shapes inside the face outline count twice and
    // stay unpainted, as holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    facePath(cr);
    for (Side s : {Side::Left, Side::Right})
        eyePath(cr, eyeX(s), EyeY, 10);
    ellipse(cr, MouthX, MouthY - 2, 70, 40);
    fillVgrad(cr, c.top(), lighter(col, 0.25), c.bottom(), darker(col, 0.1), true);
    set(cr, darker(col, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // There is no Saved scope here, so the rule is put back by hand before the dabs.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Lcg rnd{static_cast<std::uint32_t>(p.index * 31)};
    for (int i = 0; i < 40; ++i) {  // creamy texture
        const double x = Cx - 180 + rnd.next() * 360, y = Cy - 240 + rnd.next() * 500;
        // Keeps dabs out of the whole band at eye height and a box round the mouth. A skipped dab
        // has used two numbers rather than four, so changing these limits moves the dabs after it.
        if (std::abs(y - EyeY) < 50 || (std::abs(x - MouthX) < 80 && std::abs(y - MouthY) < 50))
            continue;
        ellipse(cr, x, y, 6 + rnd.next() * 10, 4 + rnd.next() * 6);
        set(cr, lighter(col, 0.5), 0.6);
        cairo_fill(cr);
    }
}

void waterDrop(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width() / 2.0 - 2, h = c.height() / 2.0 - 2;
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.4, h * 0.2, w, -h * 0.1, w, -h * 0.4);
    // The control points lie below the picture, yet the bottom stays inside: its lowest point is
    // 0.25 * -0.4 h + 0.75 * -1.05 h, about -0.89 h.
    cairo_curve_to(cr, w, -h * 1.05, -w, -h * 1.05, -w, -h * 0.4);
    cairo_curve_to(cr, -w, -h * 0.1, -w * 0.4, h * 0.2, 0, h);
    cairo_close_path(cr);
    fillVgrad(cr, h, rgb(0xd8f4ff), -h, rgb(0x4fb3f0), true);
    set(cr, rgb(0x2a86c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, -w * 0.35, -h * 0.35, w * 0.22, h * 0.18);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// Turns picture numbers that start at 1 into table positions that start at 0; 0 and 1 both give
// the first. Callers still take the remainder by the table size.
std::size_t item(const Picture& p) { return static_cast<std::size_t>(std::max(p.index - 1, 0)); }

void hairBand(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    cairo_move_to(cr, Cx - 262, 640);
    cairo_curve_to(cr, Cx - 250, 880, Cx + 250, 880, Cx + 262, 640);
    set(cr, rgb(0xff4f8b));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    for (double o : {-1.0, 1.0}) {  // a bow on the band
        cairo_move_to(cr, Cx + 160, 800);
        cairo_line_to(cr, Cx + 160 + o * 60, 840);
        cairo_line_to(cr, Cx + 160 + o * 60, 760);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xff7eb6), rgb(0xb0155e), 3);
    }
    ellipse(cr, Cx + 160, 800, 14, 14);
    fillStroke(cr, rgb(0xff4f8b), rgb(0xb0155e), 3);
}

}  // namespace

// Colour layers look up their palette entry through item(), while the brow, mascara, earring and
// hair routines also or only get p.index itself.
void registerFace(Registry& r)
{
    r["spa_character"] = spaCharacter;
    r["makeup_character"] = makeupCharacter;
    r["spa_towel"] = towel;
    r["spa_lips"] = spaLips;
    r["spa_close_eye"] = closeEyes;
    r["spa_eye_brow"] = spaBrows;
    r["spa_dark_circle"] = darkCircles;
    r["spa_dirty_face"] = dirtyFace;
    r["pimple"] = pimple;
    r["hair_up"] = [](Canvas& c, const Picture&) { stray(c, 0.4, 1); };
    r["hair_down"] = [](Canvas& c, const Picture&) { stray(c, 0.4, -1); };
    r["extra_left"] = [](Canvas& c, const Picture&) { stray(c, -0.4, 1); };
    r["extra_left_down"] = [](Canvas& c, const Picture&) { stray(c, -0.4, -1); };
    r["mask"] = mask;
    r["water_drop"] = waterDrop;
    r["eye_white"] = [](Canvas& c, const Picture&) { drawEyeWhites(c.cr()); };
    r["default_liner"] = [](Canvas& c, const Picture&) { drawLiner(c.cr(), rgb(0x1b1020), 5, false); };
    r["default_lips"] = [](Canvas& c, const Picture&) { drawLips(c.cr(), rgb(0xe8909a), false); };
    r["lens_layer"] = [](Canvas& c, const Picture& p) { drawIrises(c.cr(), Lens[item(p) % 8]); };
    r["brow_layer"] = [](Canvas& c, const Picture& p) { drawBrows(c.cr(), BrowColour[item(p) % 4], p.index); };
    r["lips_layer"] = [](Canvas& c, const Picture& p) { drawLips(c.cr(), Lipstick[item(p) % 8], true); };
    r["blush_layer"] = [](Canvas& c, const Picture& p) { drawBlush(c.cr(), Blusher[item(p) % 8], 0.65); };
    r["liner_layer"] = [](Canvas& c, const Picture& p) {
        // The remainder is taken before the multiplication, so the width is 7.5, 9 and 6 for
        // indices 1, 2 and 3; even indices set the last flag.
        drawLiner(c.cr(), Liner[item(p) % 8], 6 + p.index % 3 * 1.5, p.index % 2 == 0);
    };
    r["mascara_layer"] = [](Canvas& c, const Picture& p) { drawLashes(c.cr(), LashColour[item(p) % 8], p.index); };
    r["shadow_layer"] = [](Canvas& c, const Picture& p) { drawShadow(c.cr(), Shadow[item(p) % 8]); };
    r["earring_layer"] = [](Canvas& c, const Picture& p) { drawEarrings(c.cr(), p.index); };
    r["hair_band"] = hairBand;
    r["hair_layer"] = [](Canvas& c, const Picture& p) { drawHairStyle(c.cr(), p.index); };
    r["dress_eye_white"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        toSmallHead(c.cr());
        drawEyeWhites(c.cr());
    };
}

}  // namespace artgen
