/*
 * Walks a node tree from parent to child, multiplying transforms on the way down and skipping an
 * invisible node with its whole subtree.
 */
#include "stage/render/renderer.h"

#include "stage/scene/node.h"

namespace stage {

void drawTree(const Node& node, Canvas& canvas, const Affine& parentToTarget) {
    if (!node.isVisible()) return;
    const Affine toTarget = parentToTarget * node.nodeToParentTransform();
    const auto& children = node.children();
    std::size_t i = 0;
    // Negative orders are drawn behind the node itself; stopping at the first other child relies
    // on children being sorted by order.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) children[i]->visit(canvas, toTarget);
    // Culling skips only the node's own drawing, as children may lie outside its rectangle.
    if (canvas.shows(toTarget.apply(node.paintedRect()))) node.draw(canvas, toTarget);
    for (; i < children.size(); ++i) children[i]->visit(canvas, toTarget);
}

void forEachPaintedBox(const Node& node, const Affine& parentToTarget, const std::function<void(const Rect&)>& box) {
    if (!node.isVisible()) return;
    // paintedBox is given the parent's transform, not toTarget.
    box(node.paintedBox(parentToTarget));
    const Affine toTarget = parentToTarget * node.nodeToParentTransform();
    for (const auto& child : node.children()) forEachPaintedBox(*child, toTarget, box);
}

}  // namespace stage
