/*
 * Paints a full-length girl and the things she wears with cairo, in a plane where y grows upwards.
 * drawBody gives the undressed figure; clothes and jewellery are separate routines that place
 * themselves by the same body, foot, hand and wrist constants, so a layer painted alone still fits
 * her. Her head comes from the face routines, placed by toSmallHead inside a Saved scope so the
 * body keeps its own units. registerBody binds picture names to these routines, and
 * drawDressedGirl stacks some of them into a finished girl.
 */
#include "body.hpp"

#include "face_parts.hpp"
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

std::size_t at(int n, std::size_t size) { return static_cast<std::size_t>(std::max(n, 0)) % size; }

// Both control points are (x1, y1), so the curve leans towards that bend without touching it: its
// middle is (P0 + 6 * P1 + P2) / 8.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double w, Rgb c)
{
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    set(cr, darker(c, 0.25));
    // 3 wider than the skin stroke below, which leaves a 1.5 outline on each side; painted second,
    // it would hide the skin.
    cairo_set_line_width(cr, w + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

}  // namespace

// Works from back to front, so the order of steps decides what covers what. The legs start at y
// 560, for instance, and the later slip hides their tops because its lower edge is at 520.
void drawBody(cairo_t* cr, const Girl& g)
{
    {
        Saved s(cr);
        toSmallHead(cr);
        drawBaseHairBack(cr, g.hair);
    }
    const Rgb skin = g.skin;
    limb(cr, BodyX - 12, 560, BodyX - 20, 300, LeftFootX, FootY + 14, 30, skin);
    limb(cr, BodyX + 12, 560, BodyX + 22, 300, RightFootX, FootY + 14, 30, skin);
    for (double fx : {LeftFootX, RightFootX}) {
        ellipse(cr, fx, FootY, 15, 9);
        fillStroke(cr, skin, darker(skin, 0.25), 2);
    }
    limb(cr, BodyX - 40, 735, BodyX - 62, 610, LeftHandX, LeftHandY + 10, 19, skin);
    limb(cr, BodyX + 40, 735, BodyX + 72, 620, RightWristX + 2, RightWristY - 14, 19, skin);
    ellipse(cr, LeftHandX, LeftHandY + 4, 10, 12);
    fillStroke(cr, skin, darker(skin, 0.25), 2);
    ellipse(cr, RightWristX + 3, RightWristY - 22, 10, 12);
    fillStroke(cr, skin, darker(skin, 0.25), 2);
    // A plain white slip under the clothes.
    cairo_move_to(cr, BodyX - 42, 742);
    cairo_curve_to(cr, BodyX - 30, 660, BodyX - 34, 600, BodyX - 40, 520);
    cairo_line_to(cr, BodyX + 40, 520);
    cairo_curve_to(cr, BodyX + 34, 600, BodyX + 30, 660, BodyX + 42, 742);
    cairo_curve_to(cr, BodyX + 20, 730, BodyX - 20, 730, BodyX - 42, 742);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xfdf6f9), rgb(0xd6c0cc), 2);
    cairo_rectangle(cr, BodyX - 10, 735, 20, 60);
    set(cr, darker(skin, 0.06));
    cairo_fill(cr);
    // Lasts to the end of the function, so anything added below would be placed in head units.
    Saved s(cr);
    toSmallHead(cr);
    drawFaceSkin(cr, g);
    drawBaseFringe(cr, g.hair);
}

void drawDress(cairo_t* cr, int n)
{
    const Rgb c = Dress[at(n, Dress.size())];
    const int cut = n % 3;
    // A smaller y is a longer dress: cut 1 reaches down to 250 and flares 140 to each side, cut 2
    // stops at 430 with 110.
    const double hem = cut == 0 ? 380 : cut == 1 ? 250 : 430;
    const double flare = cut == 0 ? 95 : cut == 1 ? 140 : 110;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, BodyX - 40, 744);
    cairo_curve_to(cr, BodyX - 30, 680, BodyX - 34, 640, BodyX - 30, 610);
    cairo_curve_to(cr, BodyX - flare * 0.6, 520, BodyX - flare, hem + 60, BodyX - flare, hem);
    for (int i = 0; i < 6; ++i) {  // scalloped hem
        // Six scallops of flare / 3 make up the whole hem width of 2 * flare. For cut 1 each is
        // about 46.7 wide and sags 10.5 below the hem.
        const double x0 = BodyX - flare + i * flare / 3, x1 = x0 + flare / 3;
        cairo_curve_to(cr, x0 + 5, hem - 14, x1 - 5, hem - 14, x1, hem);
    }
    cairo_curve_to(cr, BodyX + flare, hem + 60, BodyX + flare * 0.6, 520, BodyX + 30, 610);
    cairo_curve_to(cr, BodyX + 34, 640, BodyX + 30, 680, BodyX + 40, 744);
    cairo_curve_to(cr, BodyX + 20, 715, BodyX - 20, 715, BodyX - 40, 744);
    cairo_close_path(cr);
    fillVgrad(cr, 744, lighter(c, 0.25), hem, darker(c, 0.12), true);
    set(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 3);
    // The outline must survive this stroke, because the clip below is made from it.
    cairo_stroke_preserve(cr);
    {
        Saved s(cr);
        cairo_clip(cr);
        for (int i = 0; i < 40; ++i) {  // a pattern per dress
            // Five rows of eight, odd rows shifted by half a step. Mark 9 is row 1, column 1: x =
            // BodyX - 76, y = hem + 80.
            const double x = BodyX - 130 + (i % 8) * 36 + (i / 8 % 2) * 18, y = hem + 20 + (i / 8) * 60;
            if (n % 2 == 0)
                star(cr, x, y, 8, 3.5);
            else
                ellipse(cr, x, y, 5, 5);
            set(cr, {1, 1, 1}, 0.5);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, BodyX - 30, 610);  // waist sash with a bow
    cairo_curve_to(cr, BodyX - 10, 600, BodyX + 10, 600, BodyX + 30, 610);
    set(cr, lighter(c, 0.55));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    heart(cr, BodyX + 18, 606, 10);
    set(cr, lighter(c, 0.7));
    cairo_fill(cr);
}

// A negative n gives the plain default pair; from 0 up each shoe also gets a star or heart, and
// odd numbers get heels.
void drawSandals(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xc08a5a) : Accessory[at(n, Accessory.size())];
    for (double fx : {LeftFootX, RightFootX}) {
        roundedRect(cr, fx - 17, FootY - 12, 34, 8, 4);
        fillStroke(cr, darker(c, 0.2), darker(c, 0.45), 1.5);
        if (n >= 0 && n % 2 == 1) {  // heels
            roundedRect(cr, fx + (fx < BodyX ? -16 : 10), FootY - 24, 6, 14, 2);
            fillStroke(cr, darker(c, 0.2), darker(c, 0.45), 1.5);
        }
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, fx - 12, FootY - 2 + k * 8);
            cairo_curve_to(cr, fx - 4, FootY + 6 + k * 8, fx + 4, FootY + 6 + k * 8, fx + 12, FootY - 2 + k * 8);
        }
        set(cr, c);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (n >= 0) {
            (n % 3 == 0) ? star(cr, fx, FootY + 10, 6, 2.5) : heart(cr, fx, FootY + 8, 5);
            set(cr, lighter(c, 0.6));
            cairo_fill(cr);
        }
    }
}

// The dress goes over the body to cover the slip, and the irises come after the eye whites, which
// would otherwise hide them.
void drawDressedGirl(cairo_t* cr, const Girl& g, int d)
{
    drawBody(cr, g);
    drawSandals(cr, -1);
    drawDress(cr, d);
    Saved s(cr);
    toSmallHead(cr);
    drawBlush(cr, Blusher[0], 0.5);
    drawEyeWhites(cr);
    drawIrises(cr, g.iris);
    drawLashes(cr, rgb(0x1b1020), 2);
    drawBrows(cr, darker(g.hair, 0.4), 1);
    drawLips(cr, Lipstick[1], true);
    drawHairClip(cr, g.top);
}

void drawNecklace(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xfdf6f0) : Accessory[at(n, Accessory.size())];
    for (int i = 0; i <= 10; ++i) {
        // Runs from 1.1 to 1.9 pi, where sines are negative, so the beads sag. Bead 5 is the
        // lowest at y = 742, and the pendant at 738 hangs just below it.
        const double a = M_PI * (1.1 + 0.8 * i / 10.0);
        ellipse(cr, BodyX + 30 * std::cos(a), 768 + 26 * std::sin(a), 3.5, 3.5);
        fillStroke(cr, c, darker(c, 0.35), 1);
    }
    if (n < 0)
        return;
    const double y = 738;
    switch (n % 4) {
    case 0: heart(cr, BodyX, y, 9); break;
    case 1: star(cr, BodyX, y, 10, 4.5); break;
    case 2: ellipse(cr, BodyX, y, 7, 9); break;
    default: star(cr, BodyX, y, 9, 6, 6); break;
    }
    fillStroke(cr, lighter(c, 0.2), darker(c, 0.4), 1.5);
}

void drawBracelet(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xf5c542) : Accessory[at(n, Accessory.size())];
    ellipse(cr, RightWristX, RightWristY, 12, 6);
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (n >= 0) {
        star(cr, RightWristX, RightWristY - 6, 6, 2.5);
        set(cr, lighter(c, 0.6));
        cairo_fill(cr);
    }
}

void drawBag(cairo_t* cr, int n)
{
    const Rgb c = n < 0 ? rgb(0xb5651d) : Accessory[at(n, Accessory.size())];
    // The bag centre is 52 below the hand so that the strap, whose curve peaks at y + 51.5, comes
    // up to the hand.
    const double x = LeftHandX - 4, y = LeftHandY - 52;
    cairo_move_to(cr, x - 20, y + 20);
    cairo_curve_to(cr, x - 18, y + 62, x + 10, y + 62, x + 14, y + 20);
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    switch (n < 0 ? 0 : n % 4) {
    case 1: heart(cr, x, y - 4, 30); break;
    case 2: ellipse(cr, x, y - 2, 30, 28); break;
    case 3: star(cr, x, y, 34, 18); break;
    default: roundedRect(cr, x - 32, y - 26, 64, 48, 10); break;
    }
    fillVgrad(cr, y + 30, lighter(c, 0.3), y - 30, darker(c, 0.1), true);
    set(cr, darker(c, 0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, x, y + 4, 6, 6);
    set(cr, rgb(0xffe066));
    cairo_fill(cr);
}

namespace {

// Indices 0 and 1 both mean the first girl and 2 the second; numbers past the end of Girls wrap.
const Girl& girlOf(const Picture& p)
{
    const int i = p.index <= 1 ? 0 : p.index - 1;
    return Girls[static_cast<std::size_t>(i) % Girls.size()];
}

}  // namespace

// Names ending in _default pass -1 to ask for the default item, while the numbered items pass the
// picture's index on unchanged.
void registerBody(Registry& r)
{
    r["dressup_character"] = [](Canvas& c, const Picture& p) { drawBody(c.cr(), girlOf(p)); };
    r["dress"] = [](Canvas& c, const Picture& p) { drawDress(c.cr(), p.index); };
    r["necklace_default"] = [](Canvas& c, const Picture&) { drawNecklace(c.cr(), -1); };
    r["necklace"] = [](Canvas& c, const Picture& p) { drawNecklace(c.cr(), p.index); };
    r["bracelet_default"] = [](Canvas& c, const Picture&) { drawBracelet(c.cr(), -1); };
    r["bracelet"] = [](Canvas& c, const Picture& p) { drawBracelet(c.cr(), p.index); };
    r["bag_default"] = [](Canvas& c, const Picture&) { drawBag(c.cr(), -1); };
    r["bag"] = [](Canvas& c, const Picture& p) { drawBag(c.cr(), p.index); };
    r["sandals_default"] = [](Canvas& c, const Picture&) { drawSandals(c.cr(), -1); };
    r["sandals"] = [](Canvas& c, const Picture& p) { drawSandals(c.cr(), p.index); };
    r["dress_hair"] = [](Canvas& c, const Picture& p) {
        Saved s(c.cr());
        toSmallHead(c.cr());
        drawHairStyle(c.cr(), p.index);
    };
    r["dress_hair_clip"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        toSmallHead(c.cr());
        drawHairClip(c.cr(), rgb(0xff7eb6));
    };
    r["floor_shadow"] = [](Canvas& c, const Picture&) {
        softShadow(c.cr(), 0, 0, c.width() / 2.0 - 2, c.height() / 2.0 - 2, 0.35);
    };
    // Small standing girls: the full-length figure spans about y 20..950.
    r["char_level"] = [](Canvas& c, const Picture& p) {
        Saved s(c.cr());
        // The middle of the figure, (BodyX, 485), moves to the origin before the scale applies. At
        // a height of 480, k is 0.5 and the top at 950 lands at 232.5, within half the height,
        // 240.
        const double k = c.height() / 960.0;
        cairo_scale(c.cr(), k, k);
        cairo_translate(c.cr(), -BodyX, -485);
        // Always odd, which selects the dotted pattern: indices 0, 1 and 2 wear dresses 1, 3 and
        // 5.
        drawDressedGirl(c.cr(), girlOf(p), p.index * 2 + 1);
    };
    r["mainscreen_char"] = [](Canvas& c, const Picture&) {
        Saved s(c.cr());
        const double k = c.height() / 960.0;
        cairo_scale(c.cr(), k, k);
        cairo_translate(c.cr(), -BodyX, -485);
        drawDressedGirl(c.cr(), Girls[0], 0);
    };
}

}  // namespace artgen
