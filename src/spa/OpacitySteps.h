#pragma once

#include <algorithm>
#include <cstdint>

#include "stage/scene/node.h"

// The tools change opacities in steps that stop at the ends of 0 … 255.
inline void lowerOpacity(stage::Node* node, int step) {
    node->setOpacity(static_cast<std::uint8_t>(std::max(0, node->opacity() - step)));
}

inline void raiseOpacity(stage::Node* node, int step) {
    node->setOpacity(static_cast<std::uint8_t>(std::min(255, node->opacity() + step)));
}
