/*
 * Draws two kinds of review sheet from the PNGs already written to a folder. The contact sheet
 * puts the listed pictures into a labelled grid over a checkerboard, so clear areas can be told
 * from white ones. The screen check lays pictures at fixed design positions into eight mock-ups of
 * 768 x 1024, four across and two down. Each mock-up is a list of draws through Screen, where
 * later calls cover earlier ones, so the order of the lines is the stacking order. A picture that
 * fails to load is left out without failing the sheet.
 */
#include "sheet.hpp"

#include "canvas.hpp"
#include "png_page.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

namespace {

// Owns a loaded surface and frees it at scope end. Copying is off because two owners would destroy
// the surface twice. A failed load still holds a surface, in an error state, so ok() must be asked
// before the size is used.
struct Image {
    cairo_surface_t* s;
    explicit Image(const std::string& path) : s(loadPagedPng(path)) {}
    ~Image() { cairo_surface_destroy(s); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
};

// Squares of 10 units, light and lighter grey by the parity of column plus row. The last ones are
// cut to fit: a side of 144 takes 15 squares, the last 4 wide.
void checker(cairo_t* cr, double x, double y, double w, double h)
{
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
            const double v = (i + j) % 2 ? 0.85 : 0.95;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
}

// Screen mock-up in pixel space of a 768 x 1024 screen (y down).
class Screen {
public:
    explicit Screen(const std::string& dir) : dir_(dir) {}

    // Draw a picture centred on design point (x, y), y up, scaled.
    void put(cairo_t* cr, const std::string& name, double x, double y, double sx = 1, double sy = 1,
             double alpha = 1) const
    {
        Image img(dir_ + "/" + name);
        // A missing picture leaves a gap, so the rest of the mock-up can still be judged.
        if (!img.ok())
            return;
        Saved s(cr);
        // Only the position is flipped, not the picture: design y 864 lands 160 pixels below the
        // top of the screen.
        cairo_translate(cr, x, 1024 - y);
        cairo_scale(cr, sx, sy);
        // The half-size offset is applied inside the scaled space, so the picture's centre stays
        // on the design point whatever the scale.
        cairo_set_source_surface(cr, img.s, -img.w() / 2.0, -img.h() / 2.0);
        cairo_paint_with_alpha(cr, alpha);
    }

    // Outline of a picture's bounding box, to see what touches can reach.
    void box(cairo_t* cr, const std::string& name, double x, double y, double sx = 1, double sy = 1) const
    {
        // Loading restores the full page of a cropped PNG, so this outlines the picture's declared
        // size, not just the pixels that show.
        Image img(dir_ + "/" + name);
        if (!img.ok())
            return;
        const double w = img.w() * sx, h = img.h() * sy;
        // The scale goes into the rectangle instead of the context, which keeps the outline 2
        // pixels thick at small scales.
        cairo_rectangle(cr, x - w / 2, 1024 - y - h / 2, w, h);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }

private:
    std::string dir_;
};

// Draws the spa layers from back to front, then the outlines of the pictures whose boxes matter
// for touch. Dirt and mask are drawn partly clear so that what lies under them can still be seen.
void spaScreen(const Screen& s, cairo_t* cr)
{
    s.put(cr, "spaview_bg.png", 384, 512);
    s.put(cr, "spa_character3.png", 384, 512);
    s.put(cr, "spa_derty_face.png", 389, 435, 1, 1, 0.6);
    s.put(cr, "mask1.png", 384, 512, 1, 1, 0.5);
    // Shared by the pictures here and their outlines below, so the two cannot drift apart.
    const double pimples[5][2] = {{378, 528}, {278, 356}, {309, 242}, {471, 249}, {388, 410}};
    for (const auto& p : pimples)
        s.put(cr, "pimple_1.png", p[0], p[1]);
    const struct {
        const char* name;
        double x, y;
    } hairs[] = {{"hair_up.png", 447, 520},         {"hair_up.png", 469, 528},        {"hair_up.png", 492, 539},
                 {"hair_up.png", 523, 542},         {"hair_down.png", 467, 500},      {"hair_down.png", 490, 510},
                 {"hair_down.png", 517, 521},       {"extra_left.png", 330, 519},     {"extra_left.png", 307, 529},
                 {"extra_left.png", 277, 540},      {"extra_left.png", 243, 543},     {"extra_left_down.png", 214, 516},
                 {"extra_left_down.png", 243, 516}, {"extra_left_down.png", 280, 508}};
    s.put(cr, "spa_towel.png", 384, 512);
    s.put(cr, "spa_dark_circle.png", 383, 433);
    s.put(cr, "Bottom_panel.png", 385, 83);
    s.put(cr, "spa_lips.png", 382, 259);
    s.put(cr, "spa_eye_brow.png", 384, 512);
    for (const auto& h : hairs)
        s.put(cr, h.name, h.x, h.y);
    s.put(cr, "Water_Drops.png", 400, 518);
    s.put(cr, "Water_Drops.png", 322, 322);
    s.put(cr, "use_brush_1.png", 647, 244);
    s.put(cr, "setting_button.png", 60, 864);
    s.put(cr, "more.png", 50, 250, 0.8, 0.8);
    const char* tools[] = {"spa_Tool_1.png", "spa_Tool_2.png", "spa_Tool_3.png", "spa_Tool_4.png",
                           "spa_Tool_6.png", "spa_Tool_7.png", "spa_Tool_8.png"};
    // Seven tools at a step of 112, from x 50 to x 722.
    for (int i = 0; i < 7; ++i)
        s.put(cr, tools[i], 50 + 112 * i, 64);
    // Outlines come last; drawn earlier, they would be hidden under the layers.
    s.box(cr, "mask1.png", 384, 512);
    // The box is 0.3 of the size the picture is drawn at above, around the same centre.
    s.box(cr, "spa_derty_face.png", 389, 435, 0.3, 0.3);
    s.box(cr, "spa_dark_circle.png", 383, 433);
    for (const auto& p : pimples)
        s.box(cr, "pimple_1.png", p[0], p[1]);
    for (const auto& h : hairs)
        s.box(cr, h.name, h.x, h.y);
    s.box(cr, "dummydot.png", 600, 500, 0.5, 0.5);
}

// Layers of one face sit at different points because each picture has its own centre: the default
// lips at (361, 319) and the lipstick at (355, 451) still meet on the mouth. Moving a point here
// without its placement in the manifest breaks that match.
void makeupScreen(const Screen& s, cairo_t* cr)
{
    s.put(cr, "makeup_bg.png", 384, 512);
    s.put(cr, "makeup_character2.png", 384, 512);
    s.put(cr, "white_eye.png", 358, 521);
    s.put(cr, "makeup_use_eyeball_4.png", 354, 456);
    s.put(cr, "makeup_use_eyeshadow_2.png", 355, 462);
    s.put(cr, "defalut_eyeliner.png", 355, 526);
    s.put(cr, "makeup_use_maskra_3.png", 355, 453);
    s.put(cr, "default_lips.png", 361, 319);
    s.put(cr, "makeup_use_eyebrow_2.png", 352, 448);
    s.put(cr, "makeup_use_lips_3.png", 355, 451);
    s.put(cr, "makeup_use_blusher_1.png", 360, 460);
    s.put(cr, "Default_hair.png", 384, 512);
    s.put(cr, "makeup_use_earring_4.png", 349, 448);
    s.put(cr, "Bottom_panel.png", 385, 83);
    s.put(cr, "panal.png", 84, 562);
    // Four list icons going down the left side, y 760 to 460, since design y points up.
    for (int i = 0; i < 4; ++i)
        s.put(cr, "panel_lips_" + std::to_string(i + 1) + ".png", 40, 760 - 100 * i);
    s.put(cr, "use_tool_2.png", 652, 355);
    s.put(cr, "setting_button.png", 695, 864);
    // Takes the odd numbers 1 to 11, at x 150 to 750.
    for (int i = 0; i < 6; ++i)
        s.put(cr, "bottomPanel_tool" + std::to_string(i * 2 + 1) + ".png", 150 + 120 * i, 54);
}

// Serves two mock-ups: finalView changes background, dress and hair, and leaves out the tools and
// panel in favour of the home button.
void dressupScreen(const Screen& s, cairo_t* cr, bool finalView)
{
    s.put(cr, finalView ? "final_bg.png" : "DressupView_bg.png", 384, 512);
    s.put(cr, "shadow.png", 400, 35);
    s.put(cr, "dressup_character4.png", 384, 512);
    // The close-up makeup is shrunk onto the small head with the mapping from look.hpp. For the
    // lips, centred at (355, 451), it gives 324 + 0.19 * 355 = 391.5 and 742 + 0.2 * 451 = 832.2,
    // close to the (391, 833) used below.
    s.put(cr, "makeup_use_eyeshadow_5.png", 392, 830, 0.19, 0.2);
    s.put(cr, "dresswhite_eye.png", 392, 841);
    s.put(cr, "use_sendel_2.png", 333, 65);
    s.put(cr, finalView ? "use_dress_6.png" : "use_dress_3.png", 386, 512);
    s.put(cr, "use_neckless_1.png", 394, 759);
    s.put(cr, "makeup_use_eyeball_2.png", 391, 834, 0.19, 0.19);
    s.put(cr, "makeup_use_eyebrow_1.png", 391, 830, 0.19, 0.2);
    s.put(cr, "makeup_use_blusher_3.png", 392, 831, 0.17, 0.2);
    s.put(cr, "makeup_use_maskra_1.png", 391, 832, 0.19, 0.2);
    s.put(cr, "makeup_use_lips_1.png", 391, 833, 0.19, 0.2);
    s.put(cr, "use_braclate_3.png", 515, 544);
    s.put(cr, "use_beg_4.png", 189, 626);
    s.put(cr, finalView ? "use_hair_3.png" : "dressup_hair_5.png", 384, 512);
    s.put(cr, "makeup_use_earring_2.png", 392, 833, 0.19, 0.2);
    if (!finalView) {
        const double tools[6][2] = {{89, 99}, {221, 101}, {575, 95}, {700, 95}, {575, 215}, {700, 215}};
        for (int i = 0; i < 6; ++i)
            s.put(cr, "dressup_tool_" + std::to_string(i) + ".png", tools[i][0], tools[i][1]);
        s.put(cr, "show_btn.png", 695, 750);
        s.put(cr, "setting_button.png", 695, 864);
        s.put(cr, "panal.png", 84, 562);
        for (int i = 0; i < 4; ++i)
            s.put(cr, "panel_dress_" + std::to_string(i) + ".png", 50, 720 - 150 * i);
    } else {
        s.put(cr, "level_home.png", 695, 864);
    }
}

// Draws four screens side by side by moving the context's origin 768 to the right between them.
// The origin is left on the fourth screen, so the caller has to restore it.
void shellScreens(const Screen& s, cairo_t* cr)
{
    s.put(cr, "mainscreen_bg.png", 384, 512);  // loading
    s.put(cr, "loading_portrait.png", 384, 512);
    for (double x : {568.0, 588.0, 610.0})
        s.put(cr, "Loadinddot.png", x, 615);
    s.put(cr, "Loadindbar_1.png", 392, 455);
    s.put(cr, "Loadindbar_2.png", 396, 455);
    cairo_translate(cr, 768, 0);
    s.put(cr, "Level_bg_2.png", 384, 512);  // main menu
    s.put(cr, "mainscreen_char.png", 200, 343);
    s.put(cr, "play.png", 588, 350);
    s.put(cr, "more.png", 500, 65, 0.7, 0.7);
    s.put(cr, "sound.png", 707, 61);
    s.put(cr, "makeup.png", 474, 650);
    s.put(cr, "tree_2.png", 706, 649);
    cairo_translate(cr, 768, 0);
    s.put(cr, "map_bg.png", 384, 512);  // map
    s.put(cr, "map_anim_1.png", 384, 512);
    const double signs[4][2] = {{139, 321}, {669, 448}, {580, 768}, {154, 752}};
    for (int i = 0; i < 4; ++i)
        s.put(cr, "map_name_" + std::to_string(i + 1) + ".png", signs[i][0], signs[i][1]);
    s.put(cr, "level_home.png", 50, 850);
    cairo_translate(cr, 768, 0);
    s.put(cr, "Level_bg_3.png", 384, 512);  // character select
    // Two points per row: the girl's picture, then her name sign.
    const double girls[4][4] = {{75, 455, 75, 200}, {310, 455, 293, 225}, {460, 455, 486, 250}, {635, 455, 654, 300}};
    for (int i = 0; i < 4; ++i) {
        s.put(cr, "Char_level_" + std::to_string(i + 1) + ".png", girls[i][0], girls[i][1]);
        s.put(cr, "Char_name_" + std::to_string(i + 1) + ".png", girls[i][2], girls[i][3]);
    }
    s.put(cr, "level_home.png", 50, 850);
    s.put(cr, "more.png", 650, 70, 0.8, 0.8);
}

}  // namespace

bool writeContactSheet(const std::string& dir, const std::vector<Picture>& pictures, const std::string& out)
{
    const int cell = 150, label = 18, cols = 12;
    // Rounds up so that a partly filled last row gets its space: 13 pictures in 12 columns need 2
    // rows.
    const int rows = (static_cast<int>(pictures.size()) + cols - 1) / cols;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    // A new RGB24 surface starts black, so the sheet is painted white before the black labels go
    // on.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Picture 25 falls in column 1 of row 2, at (150, 336), as a row is 150 of cell plus 18 of
        // label.
        const double x = static_cast<double>(i % cols) * cell, y = static_cast<double>(i / cols) * (cell + label);
        checker(cr, x + 3, y + 3, cell - 6, cell - 6);
        Image img(dir + "/" + pictures[i].name);
        if (img.ok()) {
            // The smaller ratio makes both sides fit into 142 pixels; small pictures are enlarged.
            // A 768 x 1024 one gets 142 / 1024 = 0.139, about 107 x 142, and is then centred in
            // its cell.
            const double k = std::min((cell - 8.0) / img.w(), (cell - 8.0) / img.h());
            Saved s(cr);
            cairo_translate(cr, x + (cell - img.w() * k) / 2, y + (cell - img.h() * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img.s, 0, 0);
            cairo_paint(cr);
        }
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x + 3, y + cell + 12);
        cairo_show_text(cr, pictures[i].name.c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

// The upper row shows spa, makeup, dress-up and the final view; the lower one the shell screens.
bool writeScreenCheck(const std::string& dir, const std::string& out)
{
    const Screen s(dir);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768 * 4, 2048);
    cairo_t* cr = cairo_create(sheet);
    {
        // The inner scope ends the saved state before the upper row starts. Without it those
        // screens would begin from the origin that shellScreens moved right and down.
        Saved row(cr);
        cairo_translate(cr, 0, 1024);
        shellScreens(s, cr);
    }
    spaScreen(s, cr);
    cairo_translate(cr, 768, 0);
    makeupScreen(s, cr);
    cairo_translate(cr, 768, 0);
    dressupScreen(s, cr, false);
    cairo_translate(cr, 768, 0);
    dressupScreen(s, cr, true);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace artgen
