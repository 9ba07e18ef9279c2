#pragma once

#include <functional>

#include "stage/render/canvas.h"

namespace stage {

class Node;

// Draws a node and its children in drawing order (z, then order of adding), each with
// its own opacity; `parentToTarget` maps the node's parent space into the canvas. A node
// whose painted box lies outside the canvas's clip is skipped.
void drawTree(const Node& node, Canvas& canvas, const Affine& parentToTarget);

// Hands over the box each visible node of the tree paints in the target (see Node::paintedBox).
void forEachPaintedBox(const Node& node, const Affine& parentToTarget, const std::function<void(const Rect&)>& box);

}  // namespace stage
