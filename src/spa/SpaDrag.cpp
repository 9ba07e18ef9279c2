/*
 * Turns drags on the spa screen into the work of the chosen tool. A touch that starts on its
 * picture marks it held, moves go through strokeMoved to the handler for its stroke, and the
 * release stops its loop and sends the picture back to rest. The brushes and the massager place
 * dummyDot_ before asking dotMeets, because that test reads the dot's current box. Progress lives
 * in the opacities of the face's sprites and the drops, so one tool carries on from what another
 * left.
 */
#include "kit/DraggedTool.h"
#include "kit/GameState.h"
#include "platform/AudioService.h"
#include "spa/OpacitySteps.h"
#include "spa/SpaLayout.h"
#include "spa/SpaView.h"
#include "stage/base/log.h"

using namespace stage;

// Only the tool chosen on the panel can be picked up, also where tools share a picture.
bool SpaView::touchBegan(const Touch& touch) {
    bar_->touchBegan(touch.location);
    for (const SpaTool& tool : SpaTools) {
        // Tools 3, 6 and 9 all drag UseTowel, so the picture alone cannot tell which row to hold;
        // toolSelected_ can.
        if (!toolSelected_[tool.number] || !touched(pictureOf(tool), touch.location)) continue;
        toolHeld_[tool.number] = true;
        takeInHand(*pictureOf(tool));
    }
    return true;
}

void SpaView::touchMoved(const Touch& touch) {
    for (const SpaTool& tool : SpaTools) {
        if (toolHeld_[tool.number]) strokeMoved(tool, touch.location);
    }
}

void SpaView::touchEnded(const Touch&) {
    for (const SpaTool& tool : SpaTools) {
        if (!toolHeld_[tool.number]) continue;
        toolHeld_[tool.number] = false;
        face_->part(ClosedEyes)->setVisible(false);
        // The loop may not have started, as when the picture is tapped without a move; stopLoop
        // then does nothing.
        if (tool.loop) stopLoop(*tool.loop);
        strokeReleased(tool);
        glideBack(*pictureOf(tool), ratios_, tool.rest);
    }
}

void SpaView::strokeMoved(const SpaTool& tool, Vec2 at) {
    switch (tool.stroke) {
        case Stroke::Brush: return brushMoved(tool, at);
        case Stroke::Shower: return showerMoved(tool, at);
        case Stroke::Towel: return towelMoved(tool, at);
        case Stroke::Massage: return massageMoved(tool, at);
        case Stroke::DarkCircleRemover: return darkCircleRemoverMoved(at);
        case Stroke::Smoke:
            // The smoke is the tool's child, so it travels with it.
            toolPictures_[SmokeTool]->setPosition(at);
            smoke_->setVisible(true);
            return;
        case Stroke::Cutter: return cutterMoved(at);
        case Stroke::PimpleRemover: return pimpleRemoverMoved(at);
    }
}

void SpaView::strokeReleased(const SpaTool& tool) {
    switch (tool.stroke) {
        case Stroke::Shower: showerWater_->setPosition(ratios_.at(ShowerWaterParking.x, ShowerWaterParking.y)); break;
        case Stroke::Smoke: smoke_->setVisible(false); break;
        case Stroke::PimpleRemover: log("Counter :%d", pimpleCounter_); break;
        default: break;
    }
}

void SpaView::startLoop(Loop loop) {
    // The handlers call this move after move; loopPlaying_ keeps it to one playback, whose id
    // stopLoop needs. With MUSIC other than 1 nothing gets marked as playing.
    if (MUSIC != 1 || loopPlaying_[loop]) return;
    loopSoundId_[loop] = AudioService::playSound(LoopFiles[loop], true);
    loopPlaying_[loop] = true;
}

void SpaView::stopLoop(Loop loop) {
    if (!loopPlaying_[loop]) return;
    AudioService::stopSound(loopSoundId_[loop]);
    loopPlaying_[loop] = false;
}

// The brush uncovers its mask and takes away the pimples and hairs it passes over.
void SpaView::brushMoved(const SpaTool& tool, Vec2 at) {
    Sprite* mask = face_->mask(tool.mask);
    pictureOf(tool)->setPosition(at);
    dummyDot_->setPosition(at);
    face_->part(ClosedEyes)->setVisible(true);
    mask->setVisible(true);
    const bool onMask = touched(mask, at);
    if (onMask) face_->stampAt(at);
    if (onMask || tool.scrubsOutsideMask) {
        startLoop(*tool.loop);
        // DirtyFaceArea is only the hit box; DirtyFace is what fades. At 3 a move, going from 255
        // to 0 takes 85 moves.
        if (dotMeets(face_->part(DirtyFaceArea))) lowerOpacity(face_->part(DirtyFace), 3);
    }
    for (int n = 1; n <= SpaFace::PimpleCount; ++n) {
        // Only the opacity changes, so the pimple keeps its box and massageMoved can find it again
        // with the same test.
        if (dotMeets(face_->pimple(n))) face_->pimple(n)->setOpacity(0);
    }
    for (int n = 1; n <= SpaFace::HairCount; ++n) {
        if (dotMeets(face_->extraHair(n))) face_->extraHair(n)->setOpacity(0);
    }
}

// Washing a mask off brings the grime and whatever the brush hid back, and wets the face.
void SpaView::showerMoved(const SpaTool& tool, Vec2 at) {
    Sprite* mask = face_->mask(tool.mask);
    pictureOf(tool)->setPosition(at);
    // The spray is a child of the screen, not of the shower picture, so it has to be placed on
    // each move too.
    showerWater_->setPosition(at.x - 30, at.y + 50);
    const bool onMask = touched(mask, at);
    if (onMask) {
        // The grime rises in step with the fading mask and stops rising once the mask is at 0.
        if (mask->opacity() != 0) {
            lowerOpacity(mask, 3);
            raiseOpacity(face_->part(DirtyFace), 3);
            face_->pimple_extraHairAction();
        } else {
            stopLoop(ScrubberLoop);
        }
    }
    startLoop(*tool.loop);
    if (!onMask) return;
    for (int n = 1; n <= DropCount; ++n) {
        Sprite* drop = waterDrops_[n];
        // From 0 a drop climbs by 3 to 246 in 82 moves, and the next move sets it to 255.
        if (drop->opacity() >= 245) {
            drop->setOpacity(255);
        } else {
            raiseOpacity(drop, 3);
        }
    }
}

// The towel dries every drop wherever it is dragged.
void SpaView::towelMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    for (int n = 1; n <= DropCount; ++n) {
        if (waterDrops_[n]->opacity() != 0) {
            lowerOpacity(waterDrops_[n], 3);
        } else if (tool.stopsScrubberOnDryDrop) {
            stopLoop(ScrubberLoop);
        }
    }
}

// The massager rubs mask 4 in where the baked-in mask 3 was, and brings back pimples and hairs.
void SpaView::massageMoved(const SpaTool& tool, Vec2 at) {
    pictureOf(tool)->setPosition(at);
    face_->RemoveTexture();
    lowerOpacity(face_->part(DirtyFace), 1);
    dummyDot_->setPosition(at);
    face_->part(ClosedEyes)->setVisible(true);
    if (touched(face_->mask(tool.mask), at)) face_->stampAt(at);
    // A popped pimple was scaled to 0 by pimpleAnimation, so making it opaque again shows nothing.
    for (int n = 1; n <= SpaFace::PimpleCount; ++n) {
        if (dotMeets(face_->pimple(n))) face_->pimple(n)->setOpacity(255);
    }
    if (face_->extraHairActive()) {
        for (int n = 1; n <= SpaFace::HairCount; ++n) {
            if (dotMeets(face_->extraHair(n))) face_->extraHair(n)->setOpacity(255);
        }
    }
    startLoop(*tool.loop);
}
