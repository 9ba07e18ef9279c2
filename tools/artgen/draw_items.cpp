// List icons: each shows the item it chooses, drawn with the same routine
// as the layer or worn picture it leads to.
#include "body.hpp"
#include "face_parts.hpp"
#include "painters.hpp"

#include <cmath>
#include <functional>

namespace artgen {

namespace {

using Scene = std::function<void(cairo_t*)>;

// Clamps negatives to 0 and wraps large numbers, so at(n - 1, 8) maps items 1 to 8 to entries 0 to
// 7 and item 9 back to 0.
std::size_t at(int n, std::size_t size) { return static_cast<std::size_t>(std::max(n, 0)) % size; }

void card(Canvas& c, Rgb tint)
{
    cairo_t* cr = c.cr();
    // Leaves 4 free on each side, of which the border, half outside its path, takes 2.
    const double w = c.width() - 8, h = c.height() - 8;
    softShadow(cr, 2, -4, w * 0.55, h * 0.55, 0.25);
    roundedRect(cr, -w / 2, -h / 2, w, h, 14);
    set(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    set(cr, lighter(tint, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Draw a scene given in screen units so that its box [x0,x1]x[y0,y1]
// fills the picture, keeping its aspect.
void fit(Canvas& c, double x0, double y0, double x1, double y1, const Scene& scene, double margin = 14)
{
    // The tighter direction decides the scale, and margin counts both sides together. In a 138 by
    // 138 picture the 124 by 70 lips box gives min(1, 1.77) = 1.
    const double k = std::min((c.width() - margin) / (x1 - x0), (c.height() - margin) / (y1 - y0));
    Saved s(c.cr());
    cairo_scale(c.cr(), k, k);
    // Puts the middle of the box at the origin, in scene units. Nothing is clipped, so parts of
    // the scene beyond the box can show in the margin.
    cairo_translate(c.cr(), -(x0 + x1) / 2, -(y0 + y1) / 2);
    scene(c.cr());
}

void pan(Canvas& c, Rgb col, bool shimmer)
{
    cairo_t* cr = c.cr();
    const double r = std::min(c.width(), c.height()) / 2.0 - 12;
    ellipse(cr, 0, 0, r, r);
    set(cr, rgb(0xd8d8e0));
    cairo_fill(cr);
    ellipse(cr, 0, 0, r - 5, r - 5);
    fillVgrad(cr, r, lighter(col, 0.3), -r, darker(col, 0.1));
    for (int i = 0; i < (shimmer ? 7 : 0); ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, scatter the seven sparkles round a ring at
        // half radius without two falling together.
        ellipse(cr, r * 0.5 * std::cos(i * 2.4), r * 0.5 * std::sin(i * 2.4), 2.5, 2.5);
        set(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    ellipse(cr, -r * 0.3, r * 0.35, r * 0.3, r * 0.15);
    set(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
}

const Girl& model = Girls[0];
const double LeftEye = face::Cx - face::EyeDx;

Painter item(Rgb (*tint)(int), std::function<void(Canvas&, int)> draw)
{
    // Both callables are captured by value because the painter runs after this call has returned.
    // The card comes first or it would hide the item.
    return [tint, draw](Canvas& c, const Picture& p) {
        card(c, tint(p.index));
        draw(c, p.index);
    };
}

Rgb pink(int) { return rgb(0xff7eb6); }
// Same table entry as the lips on the icon, so the border matches them.
Rgb lipTint(int n) { return Lipstick[at(n - 1, 8)]; }

// Neither call chooses an eye; the box that callers pass to fit(), set round LeftEye, singles one
// out.
void oneEye(cairo_t* cr)
{
    drawEyeWhites(cr);
    drawIrises(cr, rgb(0x6b8aa8));
}

}  // namespace

// Icons look up colours by the same number as the layers they stand for, so a changed palette
// lookup has to be changed in both places.
void registerItems(Registry& r)
{
    r["item_eyebrow"] = item(pink, [](Canvas& c, int n) {
        fit(c, 195, 470, 573, 570, [n](cairo_t* cr) { drawBrows(cr, BrowColour[at(n - 1, 4)], n); });
    });
    r["item_lips"] = item(lipTint, [](Canvas& c, int n) {
        fit(c, 320, 225, 444, 295, [n](cairo_t* cr) { drawLips(cr, Lipstick[at(n - 1, 8)], true); });
    });
    r["item_blusher"] = item(pink, [](Canvas& c, int n) { pan(c, Blusher[at(n - 1, 8)], false); });
    r["item_eyeshadow"] = item(pink, [](Canvas& c, int n) { pan(c, Shadow[at(n - 1, 8)], true); });
    r["item_eyeball"] = item(pink, [](Canvas& c, int n) {
        fit(c, LeftEye - 32, face::EyeY - 34, LeftEye + 32, face::EyeY + 30, [n](cairo_t* cr) {
            // Stands in for the eye white: centred in the box above and 4 wider than the iris all
            // round.
            ellipse(cr, LeftEye, face::EyeY - 2, face::IrisR + 4, face::IrisR + 4);
            set(cr, {1, 1, 1});
            cairo_fill(cr);
            drawIrises(cr, Lens[at(n - 1, 8)]);
        });
    });
    r["item_eyeliner"] = item(pink, [](Canvas& c, int n) {
        fit(c, LeftEye - 80, face::EyeY - 45, LeftEye + 66, face::EyeY + 60, [n](cairo_t* cr) {
            oneEye(cr);
            // Same colour and flag as liner_layer, but one unit thicker: 8.5 instead of 7.5 for
            // item 1.
            drawLiner(cr, Liner[at(n - 1, 8)], 7 + n % 3 * 1.5, n % 2 == 0);
        });
    });
    r["item_mascara"] = item(pink, [](Canvas& c, int n) {
        fit(c, LeftEye - 80, face::EyeY - 45, LeftEye + 66, face::EyeY + 70, [n](cairo_t* cr) {
            oneEye(cr);
            drawLashes(cr, LashColour[at(n - 1, 8)], n);
        });
    });
    r["item_earring"] = item(pink, [](Canvas& c, int n) {
        // Frames a single ear. The box reaches 60 down from y but only 14 up, because the earring
        // hangs.
        const double x = face::Cx + face::EarDx + 4, y = face::EarY - 38;
        fit(c, x - 34, y - 60, x + 34, y + 14, [n](cairo_t* cr) { drawEarrings(cr, n); });
    });
    r["item_hair"] = item(pink, [](Canvas& c, int n) {
        fit(c, 40, 40, 728, 1010, [n](cairo_t* cr) {
            drawFaceSkin(cr, model);
            drawHairStyle(cr, n);
        });
    });
    r["item_dress"] =
        item(pink, [](Canvas& c, int n) { fit(c, 250, 240, 545, 750, [n](cairo_t* cr) { drawDress(cr, n); }); });
    r["item_bag"] = item(pink, [](Canvas& c, int n) {
        fit(c, LeftHandX - 45, LeftHandY - 90, LeftHandX + 37, LeftHandY + 12, [n](cairo_t* cr) { drawBag(cr, n); });
    });
    r["item_necklace"] = item(pink, [](Canvas& c, int n) {
        fit(c, BodyX - 38, 725, BodyX + 38, 775, [n](cairo_t* cr) { drawNecklace(cr, n); });
    });
    r["item_bracelet"] = item(pink, [](Canvas& c, int n) {
        fit(c, RightWristX - 18, RightWristY - 16, RightWristX + 18, RightWristY + 10,
            [n](cairo_t* cr) { drawBracelet(cr, n); });
    });
    r["item_sandals"] = item(pink, [](Canvas& c, int n) {
        fit(c, LeftFootX - 24, FootY - 28, RightFootX + 24, FootY + 22, [n](cairo_t* cr) { drawSandals(cr, n); });
    });

    // Dress-up tool buttons: a candy circle with the thing they open.
    const std::pair<const char*, Scene> tools[] = {
        {"dtool_dress", [](cairo_t* cr) { drawDress(cr, 0); }},
        {"dtool_bag", [](cairo_t* cr) { drawBag(cr, 1); }},
        {"dtool_necklace", [](cairo_t* cr) { drawNecklace(cr, 0); }},
        {"dtool_bracelet", [](cairo_t* cr) { drawBracelet(cr, 3); }},
        {"dtool_sandals", [](cairo_t* cr) { drawSandals(cr, 1); }},
        {"dtool_hair",
         [](cairo_t* cr) {
             drawFaceSkin(cr, model);
             drawHairStyle(cr, 3);
         }},
    };
    // Row i belongs to tools[i], so both lists and the 6 in the loop must change together. The
    // boxes repeat those of the matching list icons.
    const double boxes[6][4] = {{250, 240, 545, 750},
                                {LeftHandX - 45, LeftHandY - 90, LeftHandX + 37, LeftHandY + 12},
                                {BodyX - 38, 725, BodyX + 38, 775},
                                {RightWristX - 18, RightWristY - 16, RightWristX + 18, RightWristY + 10},
                                {LeftFootX - 24, FootY - 28, RightFootX + 24, FootY + 22},
                                {40, 40, 728, 1010}};
    for (int i = 0; i < 6; ++i) {
        // Copied out of the local array, because the painter outlives it; the same goes for the
        // four box numbers below.
        const Scene scene = tools[i].second;
        const auto* b = boxes[i];
        const double x0 = b[0], y0 = b[1], x1 = b[2], y1 = b[3];
        r[tools[i].first] = [scene, x0, y0, x1, y1](Canvas& c, const Picture&) {
            candyCircle(c.cr(), 0, 0, c.width() / 2.0 - 3, rgb(0xffd6ea));
            // The wider margin, 40 instead of 14, keeps the drawing back from the circle's edge.
            fit(c, x0, y0, x1, y1, scene, 40);
        };
    }
}

}  // namespace artgen
