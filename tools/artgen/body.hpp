// The full-length girl of the dress-up screen and what she wears, in
// screen units of the dress-up screen (head around (397, 836)).
#pragma once

#include "look.hpp"

namespace artgen {

void draw_body(cairo_t* cr, const Girl& g);
void draw_dress(cairo_t* cr, int n);
void draw_sandals(cairo_t* cr, int n);
// A complete, made-up and dressed girl (character select, title screen).
void draw_dressed_girl(cairo_t* cr, const Girl& g, int dress);

}  // namespace artgen
