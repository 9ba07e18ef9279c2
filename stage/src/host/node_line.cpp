/*
 * Writes a node as one line of text for the driver, with numbers cut to a short form that compares
 * equal from run to run when values differ by less than the shown decimals can tell.
 */
#include "host/node_line.h"

#include <cmath>
#include <cstdio>

#include "stage/scene/node.h"

namespace stage {

std::string formatNumber(double value) {
    char text[64];
    // Two decimals are printed first, so there is a point for the stripping to stop at: 100.00
    // becomes "100", not "1", and 1.50 becomes "1.5".
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string describeNode(const Node& node, int depth) {
    const Rect box = node.worldBoundingBox();
    const std::string picture = node.pictureName();
    // An empty name or picture is written as "-", so the field never vanishes from the line.
    std::string line = "node " + std::to_string(depth) + " " + node.typeName() + " " +
                       (node.name().empty() ? "-" : node.name()) + " pic=" + (picture.empty() ? "-" : picture);
    line += " pos=" + formatNumber(node.position().x) + "," + formatNumber(node.position().y);
    line += " scale=" + formatNumber(node.scaleX()) + "," + formatNumber(node.scaleY());
    line += " rot=" + formatNumber(node.rotation());
    line += " opacity=" + std::to_string(node.opacity());
    line += std::string(" visible=") + (node.isVisible() ? "1" : "0");
    line += " z=" + std::to_string(node.localZOrder());
    line += " box=" + formatNumber(box.origin.x) + "," + formatNumber(box.origin.y) + "," +
            formatNumber(box.size.width) + "," + formatNumber(box.size.height);
    // describeExtra() is appended as it is, so it has to bring its own leading space.
    return line + node.describeExtra();
}

}  // namespace stage
