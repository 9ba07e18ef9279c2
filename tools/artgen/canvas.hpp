// Drawing surface for one picture, with helpers shared by all painters.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

struct Rgb {
    double r, g, b;
};

// Hex colour literal helper: rgb(0xff8800).
constexpr Rgb rgb(unsigned hex)
{
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

// A picture of w x h pixels. Painters draw in design units with y up:
// the point (px, py) of the design grid lands on the picture's centre, so a
// layer can be drawn where it shows on screen whatever its picture size.
class Canvas {
public:
    Canvas(int w, int h, double px, double py);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }
    double cx() const { return px_; }
    double cy() const { return py_; }
    // Design-unit bounds of the picture.
    double left() const { return px_ - w_ / 2.0; }
    double right() const { return px_ + w_ / 2.0; }
    double bottom() const { return py_ - h_ / 2.0; }
    double top() const { return py_ + h_ / 2.0; }

    bool savePng(const std::string& path) const;

private:
    int w_, h_;
    double px_, py_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Scoped cairo_save / cairo_restore.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr_;
};

void set(cairo_t* cr, Rgb c, double alpha = 1.0);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double x, double y, double rOut, double rIn, int points = 5, double rot = 0.0);
void heart(cairo_t* cr, double x, double y, double size);
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width);
// Vertical gradient fill of the current path from colour at y0 to colour at y1.
void fillVgrad(cairo_t* cr, double y0, Rgb c0, double y1, Rgb c1, bool preserve = false);
// Soft shadow ellipse.
void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha);

// Text centred on (x, y), upright although the canvas has y up.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill, Rgb outline,
          double outlineWidth, bool bold = true);
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true);

// The glossy rounded button every clickable thing shares.
void candyCircle(cairo_t* cr, double x, double y, double r, Rgb base);
void candyRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base);

}  // namespace artgen
