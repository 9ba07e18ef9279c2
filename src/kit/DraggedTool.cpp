/*
 * Stops a tool's running actions, or eases it back to its resting point in 0.7 s with a slight
 * overshoot.
 */
#include "kit/DraggedTool.h"

#include "stage/action/actions.h"

using namespace stage;

void takeInHand(Node& tool) { tool.stopAllActions(); }

void glideBack(Node& tool, const ScreenRatios& ratios, Vec2 rest) {
    tool.runAction(EaseBackOut::create(MoveTo::create(0.7, ratios.at(rest.x, rest.y))));
}
