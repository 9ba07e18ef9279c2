// The full-length girl of the dress-up screen and what she wears, in
// screen units of the dress-up screen (head around (397, 836)).
#pragma once

#include "look.hpp"

namespace artgen {

void drawBody(cairo_t* cr, const Girl& g);
void drawDress(cairo_t* cr, int n);
void drawSandals(cairo_t* cr, int n);  // n < 0: the plain default
void drawNecklace(cairo_t* cr, int n);
void drawBracelet(cairo_t* cr, int n);
void drawBag(cairo_t* cr, int n);

// Where things sit on the full-length girl, for thumbnails.
inline constexpr double BodyX = 397;
inline constexpr double LeftHandX = 318, LeftHandY = 488;      // the bag hangs here
inline constexpr double RightWristX = 497, RightWristY = 532;  // bracelet
inline constexpr double FootY = 50, LeftFootX = 374, RightFootX = 421;
// A complete, made-up and dressed girl (character select, title screen).
void drawDressedGirl(cairo_t* cr, const Girl& g, int dress);

}  // namespace artgen
