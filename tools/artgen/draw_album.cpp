// The camera, the signs it shows, and the album of kept pictures.
#include "painters.hpp"

#include <cmath>

namespace artgen {

namespace {

const Rgb White{1, 1, 1};
const Rgb Ink = rgb(0x5a2d82);

// Leaves 3 units free at the edge. The buttons divide this by 45 to scale their drawings, so a 96
// x 96 picture gives radius 45 and s = 1.
double radius(const Canvas& c) { return std::min(c.width(), c.height()) / 2.0 - 3; }

// A camera body with its lens, about 60 × 44 units at s = 1.
void camera(cairo_t* cr, double s, Rgb body, Rgb lens)
{
    // Drawn around the current origin, so callers translate or rotate first.
    roundedRect(cr, -30 * s, -20 * s, 60 * s, 40 * s, 8 * s);
    set(cr, body);
    cairo_fill(cr);
    // Starts at 16, below the body's top edge at 20, so the two fills of one colour join without a
    // gap.
    roundedRect(cr, -12 * s, 16 * s, 24 * s, 10 * s, 3 * s);
    cairo_fill(cr);
    ellipse(cr, 0, -1 * s, 14 * s, 14 * s);
    set(cr, lens);
    cairo_fill(cr);
    // The body colour again, which turns the lens into a ring 7 units wide.
    ellipse(cr, 0, -1 * s, 7 * s, 7 * s);
    set(cr, body);
    cairo_fill(cr);
    ellipse(cr, 20 * s, 12 * s, 3.5 * s, 3.5 * s);
    set(cr, rgb(0xffd23f));
    cairo_fill(cr);
}

void cameraButton(Canvas& c, const Picture&)
{
    candyCircle(c.cr(), 0, 0, radius(c), rgb(0xffb020));
    camera(c.cr(), radius(c) / 45, White, rgb(0xff8a00));
}

// Three pictures fanned out: the album.
void albumButton(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double s = radius(c) / 45;
    candyCircle(cr, 0, 0, radius(c), rgb(0x8e6cf0));
    const Rgb fills[] = {rgb(0x3fa9f5), rgb(0x35c48e), rgb(0xff7eb6)};
    for (int i = 0; i < 3; ++i) {
        Saved saved(cr);
        // Gives -0.3, 0 and 0.3 radians, each undone by Saved so the angles do not add up. Later
        // pictures lie on top.
        cairo_rotate(cr, (i - 1) * 0.3);
        roundedRect(cr, -16 * s, -20 * s, 32 * s, 40 * s, 3 * s);
        set(cr, White);
        cairo_fill(cr);
        // Sits high on its card, leaving 4 units above and 10 below, like an instant photo.
        cairo_rectangle(cr, -12 * s, -10 * s, 24 * s, 26 * s);
        set(cr, fills[i]);
        cairo_fill(cr);
    }
}

// The pink panel the camera's signs are drawn on; its inner width.
double signPanel(Canvas& c)
{
    cairo_t* cr = c.cr();
    const double w = c.width() - 8, h = c.height() - 8;
    roundedRect(cr, -w / 2, -h / 2, w, h, 24);
    fillVgrad(cr, h / 2, rgb(0xfff3f8), -h / 2, rgb(0xffd6ea), true);
    set(cr, rgb(0xff4f8b));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return w;
}

// What shows when a picture could not be kept: a camera crossed out, and the words.
void notSavedSign(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = signPanel(c);
    const double x = -w / 2 + 70;
    {
        Saved saved(cr);
        cairo_translate(cr, x, 0);
        camera(cr, 1.3, Ink, rgb(0x9aa5b8));
    }
    cairo_move_to(cr, x - 40, -36);
    cairo_line_to(cr, x + 40, 36);
    set(cr, rgb(0xff3b5c));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    text(cr, "Not saved", x + 80 + (w / 2 - x - 80) / 2 - 10, 0, 40, Ink, White, 6);
}

// A waste bin on a red button: what a grown-up taps to delete a picture.
void binButton(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double s = radius(c) / 45;
    candyCircle(cr, 0, 0, radius(c), rgb(0xe8364f));
    // y is up: the lid on top, the bin tapering downwards.
    roundedRect(cr, -20 * s, 14 * s, 40 * s, 7 * s, 2 * s);
    set(cr, White);
    cairo_fill(cr);
    roundedRect(cr, -6 * s, 19 * s, 12 * s, 6 * s, 2 * s);
    cairo_fill(cr);
    cairo_move_to(cr, -16 * s, 10 * s);
    cairo_line_to(cr, 16 * s, 10 * s);
    cairo_line_to(cr, 12 * s, -24 * s);
    cairo_line_to(cr, -12 * s, -24 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, rgb(0xe8364f));
    cairo_set_line_width(cr, 3 * s);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 6 * s, 5 * s);
        cairo_line_to(cr, i * 5 * s, -19 * s);
    }
    cairo_stroke(cr);
}

// What shows when the album has no room: a grown-up reads what to do.
void albumFullSign(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    signPanel(c);
    text(cr, "The album is full", 0, 62, 40, Ink, White, 6);
    text(cr, "Grown-ups: to make room, open the album,", 0, 4, 22, Ink, White, 0, false);
    text(cr, "hold a picture until the bin shows,", 0, -28, 22, Ink, White, 0, false);
    text(cr, "then tap the bin to delete it.", 0, -60, 22, Ink, White, 0, false);
}

// A white card edged in lilac, w × h around the origin.
void card(cairo_t* cr, double w, double h, double corner, double edge)
{
    // Half of the edge falls outside w × h, so callers must leave room: frameCard keeps 3 units on
    // each side for an edge that needs 1.5.
    roundedRect(cr, -w / 2, -h / 2, w, h, corner);
    set(cr, White);
    cairo_fill_preserve(cr);
    set(cr, rgb(0xd9c8f0));
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
}

// A card with a window for the picture; the strip below is where a thumb holds it.
void frameCard(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    card(cr, c.width() - 6, c.height() - 6, 8, 3);
    // The window has a fixed size while the card follows the picture's, so a change of picture
    // size needs new numbers here.
    cairo_rectangle(cr, -90, -112, 180, 240);
    set(cr, rgb(0xe9e2f2));
    cairo_fill(cr);
}

void emptyAlbum(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    for (int i = 0; i < 2; ++i) {
        Saved saved(cr);
        cairo_rotate(cr, i == 0 ? -0.12 : 0.1);
        card(cr, 220, 260, 10, 4);
    }
    // Drawn after the tilts are undone, so it stands upright over both cards.
    cairo_rectangle(cr, -90, -90, 180, 200);
    set(cr, rgb(0xf1ebf8));
    cairo_fill(cr);
    camera(cr, 1.8, rgb(0xb9a6dd), White);
}

void albumTitle(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width() - 8, h = c.height() - 12;
    // A radius of half the height gives the title round ends.
    candyRect(cr, 0, 0, w, h, h / 2, rgb(0x8e6cf0));
    text(cr, "My Pictures", 0, 0, 44, White, Ink, 5);
}

void albumBackground(Canvas& c, const Picture&)
{
    cairo_t* cr = c.cr();
    const double w = c.width() / 2.0, h = c.height() / 2.0;
    cairo_rectangle(cr, -w, -h, 2 * w, 2 * h);
    fillVgrad(cr, h, rgb(0xfbe9ff), -h, rgb(0xe3d4ff));
    for (int i = 0; i < 16; ++i) {
        // The remainders scatter the hearts in a pattern that is the same on every run. On a
        // picture 768 wide, i = 5 gives 985, which wraps to 217 and lands at x = -167. Sizes cycle
        // through 10, 16 and 22.
        heart(cr, std::fmod(i * 197.0, 2 * w) - w, std::fmod(i * 263.0, 2 * h) - h, 10 + (i % 3) * 6);
        set(cr, White, 0.5);
        cairo_fill(cr);
    }
}

void plain(Canvas& c, Rgb colour, double alpha)
{
    // A new surface is fully transparent, so the alpha used here becomes the transparency of the
    // saved picture.
    cairo_rectangle(c.cr(), -c.width() / 2.0, -c.height() / 2.0, c.width(), c.height());
    set(c.cr(), colour, alpha);
    cairo_fill(c.cr());
}

}  // namespace

void registerAlbum(Registry& r)
{
    r["btn_camera"] = cameraButton;
    r["btn_album"] = albumButton;
    r["sign_not_saved"] = notSavedSign;
    r["sign_album_full"] = albumFullSign;
    r["btn_bin"] = binButton;
    r["album_frame"] = frameCard;
    r["album_empty"] = emptyAlbum;
    r["album_title"] = albumTitle;
    r["album_bg"] = albumBackground;
    r["flash"] = [](Canvas& c, const Picture&) { plain(c, White, 1); };
    r["shade"] = [](Canvas& c, const Picture&) { plain(c, rgb(0x1a0f2a), 0.75); };
}

}  // namespace artgen
