#pragma once

#include "kit/ScreenKit.h"
#include "stage/base/geometry.h"
#include "stage/scene/node.h"

// A tool of the spa or makeup that the player drags over the girl. Let go, it glides back
// to the design point where it waits; taken in hand on its way back, it must follow the
// finger from the first move, so taking it ends the glide. Putting it away is putAt().
void takeInHand(stage::Node& tool);
void glideBack(stage::Node& tool, const ScreenRatios& ratios, stage::Vec2 rest);
