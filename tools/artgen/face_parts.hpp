// Parts of the close-up face, drawn in close-face units (see look.hpp).
// Other pictures reuse them under a transform (small head, portraits).
#pragma once

#include "look.hpp"

namespace artgen {

enum class Side { Left, Right };
double eyeX(Side s);

void facePath(cairo_t* cr);  // outline of the face oval
void eyePath(cairo_t* cr, double x, double y, double grow = 0);
void drawNeck(cairo_t* cr, const Girl& g);
void drawFaceSkin(cairo_t* cr, const Girl& g);  // ears, oval, nose
void drawEyeWhites(cairo_t* cr);
void drawIrises(cairo_t* cr, Rgb iris);
void drawLiner(cairo_t* cr, Rgb colour, double width, bool wing);
void drawLashes(cairo_t* cr, Rgb colour, int style);
void drawShadow(cairo_t* cr, Rgb colour);
void drawBrows(cairo_t* cr, Rgb colour, int style);
void drawLips(cairo_t* cr, Rgb colour, bool gloss);
void drawBlush(cairo_t* cr, Rgb colour, double alpha);
void drawEarrings(cairo_t* cr, int style);
void drawOpenEyes(cairo_t* cr, const Girl& g);

// Hair: the girl's own bob (back part and fringe), and the hair styles
// that are laid over it. Styles have a hole where the face shows.
void drawBaseHairBack(cairo_t* cr, Rgb colour);
void drawBaseFringe(cairo_t* cr, Rgb colour);
void drawHairStyle(cairo_t* cr, int style);
void drawHairClip(cairo_t* cr, Rgb colour);

// A whole made-up face of a girl (portraits, icons).
void drawPortrait(cairo_t* cr, const Girl& g);

// Map close-face units onto the full-length girl's head.
void toSmallHead(cairo_t* cr);

}  // namespace artgen
