/*
 * Turns layout rows in design-grid units into sprites on a screen and moves nodes to design
 * points, both through ScreenRatios.
 */
#include "kit/SpritePlacement.h"

using namespace stage;

Sprite* place(Node& screen, const ScreenRatios& ratios, const SpriteSpec& spec) {
    Sprite* sprite = addSprite(screen, spec.file, spec.name, spec.z);
    switch (spec.fit) {
        case Fit::FullScreen:
            sprite->setScale(ratios.SCALE_RATIO_X, ratios.SCALE_RATIO_Y);
            sprite->setPosition(ratios.centre());
            break;
        case Fit::Ratios:
            sprite->setScale(spec.factor * ratios.SCALE_RATIO_X, spec.factor * ratios.SCALE_RATIO_Y);
            sprite->setPosition(ratios.at(spec.at.x, spec.at.y));
            break;
        case Fit::Uniform:
            // One factor serves both axes, so the picture keeps its proportions even where the two
            // screen ratios differ.
            sprite->setScale(spec.factor * ratios.uniform());
            sprite->setPosition(ratios.at(spec.at.x, spec.at.y));
            break;
    }
    return sprite;
}

void putAt(Node& node, const ScreenRatios& ratios, Vec2 design) {
    node.stopAllActions();
    node.setPosition(ratios.at(design.x, design.y));
}
