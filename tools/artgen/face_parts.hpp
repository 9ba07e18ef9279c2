// Parts of the close-up face, drawn in close-face units (see look.hpp).
// Other pictures reuse them under a transform (small head, portraits).
#pragma once

#include "look.hpp"

namespace artgen {

enum class Side { left, right };
double eye_x(Side s);

void face_path(cairo_t* cr);  // outline of the face oval
void eye_path(cairo_t* cr, double x, double y, double grow = 0);
void draw_neck(cairo_t* cr, const Girl& g);
void draw_face_skin(cairo_t* cr, const Girl& g);  // ears, oval, nose
void draw_eye_whites(cairo_t* cr);
void draw_irises(cairo_t* cr, Rgb iris);
void draw_liner(cairo_t* cr, Rgb colour, double width, bool wing);
void draw_lashes(cairo_t* cr, Rgb colour, int style);
void draw_shadow(cairo_t* cr, Rgb colour);
void draw_brows(cairo_t* cr, Rgb colour, int style);
void draw_lips(cairo_t* cr, Rgb colour, bool gloss);
void draw_blush(cairo_t* cr, Rgb colour, double alpha);
void draw_earrings(cairo_t* cr, int style);
void draw_open_eyes(cairo_t* cr, const Girl& g);

// Hair: the girl's own bob (back part and fringe), and the hair styles
// that are laid over it. Styles have a hole where the face shows.
void draw_base_hair_back(cairo_t* cr, Rgb colour);
void draw_base_fringe(cairo_t* cr, Rgb colour);
void draw_hair_style(cairo_t* cr, int style);
void draw_hair_clip(cairo_t* cr, Rgb colour);

// A whole made-up face of a girl (portraits, icons).
void draw_portrait(cairo_t* cr, const Girl& g);

// Map close-face units onto the full-length girl's head.
void to_small_head(cairo_t* cr);

}  // namespace artgen
