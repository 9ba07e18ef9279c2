// The full-length girl of the dress-up screen and what she wears, in
// screen units of the dress-up screen (head around (397, 836)).
#pragma once

#include "look.hpp"

namespace artgen {

void draw_body(cairo_t* cr, const Girl& g);
void draw_dress(cairo_t* cr, int n);
void draw_sandals(cairo_t* cr, int n);  // n < 0: the plain default
void draw_necklace(cairo_t* cr, int n);
void draw_bracelet(cairo_t* cr, int n);
void draw_bag(cairo_t* cr, int n);

// Where things sit on the full-length girl, for thumbnails.
inline constexpr double body_x = 397;
inline constexpr double lhand_x = 318, lhand_y = 488;    // the bag hangs here
inline constexpr double rwrist_x = 497, rwrist_y = 532;  // bracelet
inline constexpr double foot_y = 50, lfoot_x = 374, rfoot_x = 421;
// A complete, made-up and dressed girl (character select, title screen).
void draw_dressed_girl(cairo_t* cr, const Girl& g, int dress);

}  // namespace artgen
