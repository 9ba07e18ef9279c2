#pragma once

#include "stage/render/canvas.h"

namespace stage {

class Node;

// Draws a node and its children in drawing order (z, then order of adding), each with
// its own opacity; `parentToTarget` maps the node's parent space into the canvas.
void drawTree(const Node& node, Canvas& canvas, const Affine& parentToTarget);

}  // namespace stage
