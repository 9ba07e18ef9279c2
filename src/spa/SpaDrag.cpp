#include "platform/AudioService.h"
#include "shell/DraggedTool.h"
#include "shell/GameState.h"
#include "spa/OpacitySteps.h"
#include "spa/SpaLayout.h"
#include "spa/SpaTools.h"

using namespace stage;

// Only the tool chosen on the panel can be picked up, also where tools share a picture.
bool SpaView::touchBegan(const Touch& touch) {
    bar->touchBegan(touch.location);
    for (const SpaTool& tool : SpaTools) {
        if (!toolSelected[tool.number] || !touched(pictureOf(tool), touch.location)) continue;
        toolHeld[tool.number] = true;
        takeInHand(*pictureOf(tool));
    }
    return true;
}

void SpaView::touchMoved(const Touch& touch) {
    for (const SpaTool& tool : SpaTools) {
        if (toolHeld[tool.number]) (this->*tool.moved)(tool, touch.location);
    }
}

void SpaView::touchEnded(const Touch&) {
    for (const SpaTool& tool : SpaTools) {
        if (!toolHeld[tool.number]) continue;
        toolHeld[tool.number] = false;
        closedEyes->setVisible(false);
        if (tool.loop) stopLoop(*tool.loop);
        if (tool.released) (this->*tool.released)();
        glideBack(*pictureOf(tool), ratios, tool.rest);
    }
}

Sprite* SpaView::pictureOf(const SpaTool& tool) const { return this->*tool.picture; }

bool SpaView::dotMeets(const Node* node) const { return dummyDot->boundingBox().intersects(node->boundingBox()); }

void SpaView::startLoop(const LoopSound& loop) {
    if (MUSIC != 1 || this->*loop.playing) return;
    this->*loop.soundId = AudioService::playSound(loop.file, true);
    this->*loop.playing = true;
}

void SpaView::stopLoop(const LoopSound& loop) {
    if (!(this->*loop.playing)) return;
    AudioService::stopSound(this->*loop.soundId);
    this->*loop.playing = false;
}

// The brush uncovers its mask and takes away the pimples and hairs it passes over.
void SpaView::brushMoved(const SpaTool& tool, Vec2 at) {
    Sprite* mask = masks[tool.mask];
    pictureOf(tool)->setPosition(at);
    dummyDot->setPosition(at);
    closedEyes->setVisible(true);
    mask->setVisible(true);
    const bool onMask = touched(mask, at);
    if (onMask) stampAt(at);
    if (onMask || tool.scrubsOutsideMask) {
        startLoop(*tool.loop);
        if (dotMeets(dirtyFaceArea)) lowerOpacity(dirtyFace, 3);
    }
    for (int n = 1; n <= PimpleCount; ++n) {
        if (dotMeets(pimples[n])) pimples[n]->setOpacity(0);
    }
    for (int n = 1; n <= HairCount; ++n) {
        if (dotMeets(extraHairs[n])) extraHairs[n]->setOpacity(0);
    }
}

// Washing a mask off brings the grime and whatever the brush hid back, and wets the face.
void SpaView::showerMoved(const SpaTool& tool, Vec2 at) {
    Sprite* mask = masks[tool.mask];
    pictureOf(tool)->setPosition(at);
    showerWater->setPosition(at.x - 30, at.y + 50);
    const bool onMask = touched(mask, at);
    if (onMask) {
        if (mask->opacity() != 0) {
            lowerOpacity(mask, 3);
            raiseOpacity(dirtyFace, 3);
            pimple_extraHairAction();
        } else {
            stopLoop(ScrubberLoop);
        }
    }
    startLoop(*tool.loop);
    if (!onMask) return;
    for (int n = 1; n <= DropCount; ++n) {
        Sprite* drop = waterDrops[n];
        if (drop->opacity() >= 245) {
            drop->setOpacity(255);
        } else {
            raiseOpacity(drop, 3);
        }
    }
}

void SpaView::pimple_extraHairAction() {
    for (int n = 1; n <= PimpleCount; ++n) {
        if (pimples[n]->opacity() != 255) raiseOpacity(pimples[n], 3);
    }
    for (int n = 1; n <= HairCount; ++n) {
        if (extraHairs[n]->opacity() != 255) raiseOpacity(extraHairs[n], 3);
    }
}

// The towel dries every drop wherever it is dragged.
void SpaView::towelMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    for (int n = 1; n <= DropCount; ++n) {
        if (waterDrops[n]->opacity() != 0) {
            lowerOpacity(waterDrops[n], 3);
        } else if (tool.stopsScrubberOnDryDrop) {
            stopLoop(ScrubberLoop);
        }
    }
}

// The massager rubs mask 4 in where the baked-in mask 3 was, and brings back pimples and hairs.
void SpaView::massageMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    RemoveTexture();
    lowerOpacity(dirtyFace, 1);
    dummyDot->setPosition(at);
    closedEyes->setVisible(true);
    if (touched(masks[tool.mask], at)) stampAt(at);
    for (int n = 1; n <= PimpleCount; ++n) {
        if (dotMeets(pimples[n])) pimples[n]->setOpacity(255);
    }
    if (extraHairActive) {
        for (int n = 1; n <= HairCount; ++n) {
            if (dotMeets(extraHairs[n])) extraHairs[n]->setOpacity(255);
        }
    }
    startLoop(*tool.loop);
}

void SpaView::parkShowerWater() { showerWater->setPosition(ratios.at(ShowerWaterParking.x, ShowerWaterParking.y)); }
