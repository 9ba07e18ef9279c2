// Full-screen backgrounds and overlays (768 x 1024, origin at the centre).
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

// Half sizes suit drawing about the centre: x runs from -384 to 384 and y from -512 at the bottom
// to 512 at the top. Here y grows upwards, the reverse of cairo's default, so a larger y is
// higher.
constexpr double W = 384, H = 512;  // half sizes
const Rgb White{1, 1, 1};

// Covers the whole canvas, so a scene has to call it before anything else; whatever was painted
// earlier would vanish beneath it.
void sky(cairo_t* cr, Rgb top, Rgb bottom)
{
    cairo_rectangle(cr, -W, -H, 2 * W, 2 * H);
    fillVgrad(cr, H, top, -H, bottom);
}

// Scatters discs by arithmetic instead of a random generator, so the same seed gives the same
// picture on each run. The seed shifts the whole pattern.
void bokeh(cairo_t* cr, int seed, Rgb col, double alpha)
{
    for (int i = 0; i < 18; ++i) {
        // fmod wraps the running sum into 0..768 and the subtraction centres it: i = 5 with seed 0
        // gives 865, wrapped to 97, so x = -287. The sum has to stay non-negative, since fmod
        // keeps the sign of its first argument and a negative one would land left of the canvas.
        const double x = std::fmod(i * 173.0 + seed * 61, 2 * W) - W;
        const double y = std::fmod(i * 311.0 + seed * 97, 2 * H) - H;
        // The radius cycles between 18 and 57; i = 6 gives 42 % 40 = 2, hence 20.
        ellipse(cr, x, y, 18 + (i * 7) % 40, 18 + (i * 7) % 40);
        set(cr, col, alpha);
        cairo_fill(cr);
    }
}

void sparkles(cairo_t* cr, int frame)
{
    for (int i = 0; i < 14; ++i) {
        const double x = std::fmod(i * 211.0 + frame * 37, 2 * W) - W;
        const double y = std::fmod(i * 157.0 + frame * 83, 2 * H) - H;
        // Sizes step through 8, 13, 18 and 23. Adding the frame moves a star on to the next size
        // in the following picture, which reads as twinkling once the frames are played in order.
        const double s = 8 + ((i + frame) % 4) * 5;
        star(cr, x, y, s, s * 0.35, 4, frame * 0.3);
        set(cr, White, 0.9);
        cairo_fill(cr);
    }
}

void heartsRow(cairo_t* cr, double y, Rgb col)
{
    for (int i = 0; i < 9; ++i) {
        // Nine hearts at a spacing of 88 run from x = -344 to 360 and so span the full width. Odd
        // ones sit 20 higher, which makes the row wavy.
        heart(cr, -W + 40 + i * 88, y + (i % 2) * 20, 16);
        set(cr, col, 0.7);
        cairo_fill(cr);
    }
}

// Fills from the bottom edge up to y, so y is the horizon and must be above -H: y = -300 gives a
// band 212 high. Scenes call it late to hide the lower ends of what stands on the ground. The name
// hides the C library function inside this namespace, so rounding here needs std::floor.
void floor(cairo_t* cr, double y, Rgb col)
{
    cairo_rectangle(cr, -W, -H, 2 * W, y + H);
    fillVgrad(cr, y, lighter(col, 0.2), -H, darker(col, 0.1));
}

void title(Canvas& c, int frame)
{
    cairo_t* cr = c.cr();
    // Blend weight for the upper sky colour, growing by 0.06 a frame: frame 10 gives 0.6, and it
    // passes 1 at frame 17.
    const double t = frame * 0.06;
    sky(cr, mix(rgb(0xffc4e1), rgb(0xd7c4ff), t), rgb(0xfff0f7));
    bokeh(cr, frame, White, 0.25);
    for (int i = 0; i < 7; ++i) {  // rainbow
        cairo_new_sub_path(cr);
        // Radii shrink by 22, the same as the line width set below, so neighbouring bands touch
        // without a gap. Change both numbers together.
        cairo_arc(cr, 0, -200, 520 - i * 22, M_PI * 1.05, M_PI * 1.95);
        const Rgb bands[7] = {rgb(0xff5e7e), rgb(0xff9f1c), rgb(0xffd23f), rgb(0x4cd18a),
                              rgb(0x3fa9f5), rgb(0x7c5cff), rgb(0xd98ad9)};
        set(cr, bands[i], 0.35);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    floor(cr, -300, rgb(0xa8e6a1));
    heartsRow(cr, -400, rgb(0xff7eb6));
    if (frame > 0)
        sparkles(cr, frame);
}

// The point (x, y) lies inside the wall, which spans y - 70 to y + 30. The roof starts at y + 28,
// overlapping the wall by 2 so that no gap shows, and overhangs it by 20 on both sides.
void house(cairo_t* cr, double x, double y, Rgb wall, Rgb roof)
{
    softShadow(cr, x, y - 70, 90, 20, 0.3);
    cairo_rectangle(cr, x - 70, y - 70, 140, 100);
    fillStroke(cr, wall, darker(wall, 0.3), 3);
    cairo_move_to(cr, x - 90, y + 28);
    cairo_line_to(cr, x, y + 100);
    cairo_line_to(cr, x + 90, y + 28);
    cairo_close_path(cr);
    fillStroke(cr, roof, darker(roof, 0.3), 3);
    roundedRect(cr, x - 18, y - 70, 36, 56, 16);
    fillStroke(cr, rgb(0x9c6b4e), darker(rgb(0x9c6b4e), 0.3), 2);
    for (double o : {-45.0, 45.0}) {
        cairo_rectangle(cr, x + o - 14, y - 20, 28, 28);
        fillStroke(cr, rgb(0xcdeeff), White, 3);
    }
}

void map(Canvas& c)
{
    cairo_t* cr = c.cr();
    sky(cr, rgb(0x9fe3a0), rgb(0x6cc97a));
    // The bends end at the sign positions, converted from lower-left coordinates: (285, -64) is
    // (669 - 384, 448 - 512), (196, 256) is (580 - 384, 768 - 512) and (-230, 240) is (154 - 384,
    // 752 - 512). The same numbers appear in the house calls, so moving a place means editing
    // both.
    cairo_move_to(cr, -W, -220);  // winding path between the houses
    cairo_curve_to(cr, -100, -300, 100, -100, 285, -64);
    cairo_move_to(cr, 285, -64);
    cairo_curve_to(cr, 100, 100, 0, 150, 196, 256);
    cairo_move_to(cr, 0, 120);
    cairo_curve_to(cr, -100, 200, -200, 200, -230, 240);
    set(cr, rgb(0xf3dfb0));
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    // Houses just above their signs (the signs are separate pictures).
    house(cr, 139 - W, 321 - H + 110, rgb(0xc8f4ef), rgb(0x2ec4b6));
    // Subtracting W and H turns corner-based coordinates into centred ones, and 110 lifts the
    // house over its sign. The extra 40 here, like the 30 in the fourth call, shifts the house
    // towards the middle: x = 669 - 384 - 40 = 245.
    house(cr, 669 - W - 40, 448 - H + 110, rgb(0xffe0ef), rgb(0xff4f8b));
    house(cr, 580 - W, 768 - H + 110, rgb(0xeae0ff), rgb(0x8e6cf0));
    house(cr, 154 - W + 30, 752 - H + 110, rgb(0xfff0d8), rgb(0xff9f1c));
    for (int i = 0; i < 12; ++i) {  // flowers
        const double x = std::fmod(i * 131.0, 2 * W) - W, y = std::fmod(i * 223.0, 2 * H) - H;
        for (int k = 0; k < 5; ++k) {
            // Five petals on a circle of radius 8; 1.26 radians is close to a fifth of a full
            // turn, so they spread evenly.
            ellipse(cr, x + 8 * std::cos(k * 1.26), y + 8 * std::sin(k * 1.26), 6, 6);
            set(cr, i % 2 ? rgb(0xff7eb6) : rgb(0xffffff));
            cairo_fill(cr);
        }
    }
}

void cloud(cairo_t* cr, double x, double y, double s)
{
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the bare braces after it then convert. Puffs are filled one by one at 0.9, so overlaps
    // come out slightly denser.
    for (const auto& p : {std::pair{-40.0, 0.0}, {0.0, 18.0}, {40.0, 0.0}, {0.0, -6.0}}) {
        ellipse(cr, x + p.first * s, y + p.second * s, 38 * s, 28 * s);
        set(cr, White, 0.9);
        cairo_fill(cr);
    }
}

// Paints no sky, since this picture is laid over another. Clouds move 40, -30 and 25 units a
// frame, so they drift at different speeds and in both directions.
void mapOverlay(Canvas& c, int frame)
{
    cairo_t* cr = c.cr();
    cloud(cr, -300 + frame * 40, 430, 1.0);
    cloud(cr, 150 - frame * 30, 350, 0.8);
    cloud(cr, -60 + frame * 25, 60, 0.6);
    // Odd frames jump up by 16 on top of a steady climb of 6: frames 0 to 3 give -120, -98, -108
    // and -86.
    const double by = -120 + (frame % 2 ? 16 : 0) + frame * 6;  // a bobbing balloon
    ellipse(cr, 250, by, 30, 38);
    fillStroke(cr, rgb(0xff5e7e), darker(rgb(0xff5e7e), 0.3), 2);
    cairo_move_to(cr, 250, by - 38);
    cairo_curve_to(cr, 240, by - 70, 260, by - 90, 250, by - 120);
    set(cr, rgb(0x6b4a3a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {  // butterflies flapping
        // Wing half-width alternates between 6 and 14. The wing centres lie w to either side of x,
        // so the wings still meet at the body whichever width is in use.
        const double x = -200 + i * 170 + frame * 12, y = -300 + i * 90, w = frame % 2 ? 14 : 6;
        ellipse(cr, x - w, y, w, 10);
        ellipse(cr, x + w, y, w, 10);
        set(cr, i % 2 ? rgb(0xffd23f) : rgb(0x7c5cff));
        cairo_fill(cr);
    }
}

void tiles(cairo_t* cr, double yTop, Rgb a, Rgb b, double size)
{
    for (double y = -H; y < yTop; y += size)
        for (double x = -W; x < W; x += size) {
            // An inset of 2 on every side leaves a gap of 4 between tiles, through which the
            // background shows as grout. A row is drawn whole if it starts below yTop, so the last
            // one may rise above that height.
            cairo_rectangle(cr, x + 2, y + 2, size - 4, size - 4);
            set(cr, (static_cast<int>((x + y) / size) % 2) ? a : b);
            cairo_fill(cr);
        }
}

void plant(cairo_t* cr, double x, double y)
{
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x, y);
        // Leaf tips fan out by 40 per step and drop by 20 per step from the middle: heights above
        // y are 110 in the centre, then 90, then 70. The pot is painted afterwards and hides the
        // point where the leaves start.
        cairo_curve_to(cr, x + i * 10, y + 60, x + i * 30, y + 90, x + i * 40, y + 110 - std::abs(i) * 20);
    }
    set(cr, rgb(0x35a86a));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    roundedRect(cr, x - 34, y - 60, 68, 64, 10);
    fillStroke(cr, rgb(0xffb6d5), rgb(0xe86aa6), 3);
}

void spa(Canvas& c)
{
    cairo_t* cr = c.cr();
    sky(cr, rgb(0xbff0ea), rgb(0xe6fbf8));
    tiles(cr, H, rgb(0xc8f4ef), rgb(0xdaf8f4), 96);
    cairo_rectangle(cr, -W, 300, 2 * W, 30);
    set(cr, rgb(0x7fd6c8));
    cairo_fill(cr);
    plant(cr, -300, 340);
    plant(cr, 310, 340);
    for (double x : {-200.0, 200.0}) {  // candles
        // Candles rest at 330, the top of the shelf (300 + 30). Wax ends at 380, exactly where the
        // flame begins (392 - 12).
        roundedRect(cr, x - 14, 330, 28, 50, 6);
        fillStroke(cr, rgb(0xfff6e0), rgb(0xe0c890), 2);
        ellipse(cr, x, 392, 7, 12);
        set(cr, rgb(0xffb23f));
        cairo_fill(cr);
    }
    bokeh(cr, 3, White, 0.2);
}

void makeupRoom(Canvas& c)
{
    cairo_t* cr = c.cr();
    sky(cr, rgb(0xffd6ea), rgb(0xfff0f7));
    for (double x = -W + 30; x < W; x += 64) {  // wallpaper stripes
        cairo_rectangle(cr, x, -H, 24, 2 * H);
        set(cr, White, 0.35);
        cairo_fill(cr);
    }
    roundedRect(cr, -300, -330, 600, 780, 60);  // the mirror and its lights
    set(cr, rgb(0xfff8fc));
    cairo_fill_preserve(cr);
    set(cr, rgb(0xf5c542));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        // Bulbs along the top and down both sides go into one path and one fill. The two upper
        // corners are added twice, which does no harm under cairo's default winding rule.
        ellipse(cr, -300 + i * 75, 450, 14, 14);
        ellipse(cr, -300, 450 - i * 90, 14, 14);
        ellipse(cr, 300, 450 - i * 90, 14, 14);
    }
    set(cr, rgb(0xfffbd0));
    cairo_fill(cr);
    floor(cr, -380, rgb(0xe8a0c8));
}

void boutique(Canvas& c)
{
    cairo_t* cr = c.cr();
    sky(cr, rgb(0xe4d7ff), rgb(0xf6f0ff));
    // Multiplying x by -1 or 1 mirrors one curtain outline to both edges.
    for (double o : {-1.0, 1.0}) {  // curtains
        cairo_move_to(cr, o * W, H);
        cairo_line_to(cr, o * (W - 170), H);
        cairo_curve_to(cr, o * (W - 100), 0, o * (W - 190), -200, o * W, -300);
        cairo_close_path(cr);
        fillVgrad(cr, H, rgb(0xd24d8f), -300, rgb(0x9c2c6a));
    }
    cairo_move_to(cr, -260, 330);  // clothes rail with hangers
    cairo_line_to(cr, 260, 330);
    set(cr, rgb(0xb0b8c8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        const double x = -220 + i * 73;
        roundedRect(cr, x - 26, 200, 52, 120, 12);
        set(cr, i % 2 ? rgb(0xffb6d5) : rgb(0xb8e8ff), 0.8);
        cairo_fill(cr);
    }
    floor(cr, -420, rgb(0xc9a6e8));
}

void stage(Canvas& c)
{
    cairo_t* cr = c.cr();
    sky(cr, rgb(0x3b1d6e), rgb(0x8e3a8a));
    for (double x : {-250.0, 0.0, 250.0}) {  // spotlights
        // Beams narrow to a point at the top and are 360 wide at the bottom, with their feet
        // pulled towards the middle. Separate translucent fills make the crossings brighter.
        cairo_move_to(cr, x, H);
        cairo_line_to(cr, x * 0.4 - 180, -H);
        cairo_line_to(cr, x * 0.4 + 180, -H);
        cairo_close_path(cr);
        set(cr, rgb(0xfff6c0), 0.18);
        cairo_fill(cr);
    }
    for (int i = 0; i < 60; ++i) {  // confetti
        const double x = std::fmod(i * 97.0, 2 * W) - W, y = std::fmod(i * 181.0, 2 * H) - H;
        roundedRect(cr, x, y, 10, 5, 2);
        const Rgb cols[4] = {rgb(0xff4f8b), rgb(0xffd23f), rgb(0x4cd18a), rgb(0x3fa9f5)};
        set(cr, cols[i % 4]);
        cairo_fill(cr);
    }
    ellipse(cr, 0, -470, 360, 60);
    set(cr, rgb(0xff7eb6), 0.6);
    cairo_fill(cr);
    sparkles(cr, 2);
}

void photo(Canvas& c, int n)
{
    cairo_t* cr = c.cr();
    switch (n) {
    case 1:  // beach
        sky(cr, rgb(0x6ec6ff), rgb(0xd8f1ff));
        ellipse(cr, 250, 380, 70, 70);
        set(cr, rgb(0xffd23f));
        cairo_fill(cr);
        cairo_rectangle(cr, -W, -150, 2 * W, 120);
        set(cr, rgb(0x2b9fd9));
        cairo_fill(cr);
        floor(cr, -150, rgb(0xf6dba0));
        break;
    case 2:  // park
        sky(cr, rgb(0x9fdcff), rgb(0xe8f8ff));
        for (double x : {-280.0, -120.0, 150.0, 300.0}) {
            cairo_rectangle(cr, x - 12, -200, 24, 160);
            set(cr, rgb(0x9c6b4e));
            cairo_fill(cr);
            // The crown spans -90 to 90 and covers the trunk top at -40; the grass, painted later
            // up to -180, hides the lowest 20 units of the trunk.
            ellipse(cr, x, 0, 80, 90);
            set(cr, rgb(0x4cbf6a));
            cairo_fill(cr);
        }
        floor(cr, -180, rgb(0x8ed88a));
        break;
    case 3:  // city at night
        sky(cr, rgb(0x1b1f4a), rgb(0x5a3d8a));
        for (int i = 0; i < 9; ++i) {
            // Roofs end at h - 212, so the lowest is at 38 (i = 0). The highest window ends at -2,
            // which keeps windows inside even the shortest building.
            const double x = -W + i * 90, h = 250 + (i * 97) % 300;
            cairo_rectangle(cr, x, -H, 80, h + 300);
            set(cr, rgb(0x2c2a5c));
            cairo_fill(cr);
            for (int w = 0; w < 12; ++w) {
                cairo_rectangle(cr, x + 12 + (w % 3) * 22, -200 + (w / 3) * 60, 12, 18);
                set(cr, rgb(0xffe98a), (w + i) % 3 ? 0.9 : 0.3);
                cairo_fill(cr);
            }
        }
        break;
    case 4:  // fairy-tale castle
        sky(cr, rgb(0xffc4e1), rgb(0xfff0f7));
        for (double x : {-200.0, 0.0, 200.0}) {
            // Comparing a double with 0 is exact here because x comes straight from the literal
            // list. The middle tower gets 100 more height, and its roof, placed from h, rises with
            // it.
            const double h = x == 0 ? 320 : 220;
            cairo_rectangle(cr, x - 60, -250, 120, h);
            fillStroke(cr, rgb(0xf4e6ff), rgb(0xb8a0d8), 3);
            cairo_move_to(cr, x - 75, h - 250);
            cairo_line_to(cr, x, h - 130);
            cairo_line_to(cr, x + 75, h - 250);
            cairo_close_path(cr);
            fillStroke(cr, rgb(0x8e6cf0), darker(rgb(0x8e6cf0), 0.3), 3);
        }
        floor(cr, -250, rgb(0xa8e6a1));
        break;
    // Index 0 and any number outside 1 to 4 end up here, so an unexpected index still yields a
    // full picture.
    default:  // starry sky
        sky(cr, rgb(0x0e1340), rgb(0x3a2a7a));
        for (int i = 0; i < 50; ++i) {
            const double x = std::fmod(i * 137.0, 2 * W) - W, y = std::fmod(i * 229.0, 2 * H) - H;
            star(cr, x, y, 4 + i % 5, 2, 5);
            set(cr, rgb(0xfff6c0));
            cairo_fill(cr);
        }
        ellipse(cr, -220, 360, 60, 60);
        set(cr, rgb(0xfff6c0));
        cairo_fill(cr);
        break;
    }
}

}  // namespace

// Connects picture names to painters. Where p.index is passed on, it serves as a frame number or,
// for photos, as the choice of backdrop. An index of 0 makes level_bg identical to mainscreen_bg.
void registerScenes(Registry& r)
{
    r["mainscreen_bg"] = [](Canvas& c, const Picture&) { title(c, 0); };
    r["level_bg"] = [](Canvas& c, const Picture& p) { title(c, p.index); };
    r["map_bg"] = [](Canvas& c, const Picture&) { map(c); };
    r["map_anim"] = [](Canvas& c, const Picture& p) { mapOverlay(c, p.index); };
    r["spa_bg"] = [](Canvas& c, const Picture&) { spa(c); };
    r["makeup_bg"] = [](Canvas& c, const Picture&) { makeupRoom(c); };
    r["dressup_bg"] = [](Canvas& c, const Picture&) { boutique(c); };
    r["final_bg"] = [](Canvas& c, const Picture&) { stage(c); };
    r["photo_bg"] = [](Canvas& c, const Picture& p) { photo(c, p.index); };
}

}  // namespace artgen
