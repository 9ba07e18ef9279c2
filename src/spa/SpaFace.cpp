/*
 * Builds the face from separate sprites and keeps the snapshot that the brush stamps work on.
 * setUpMask readies a mask: it retakes the snapshot and restores what was hidden; strokes then
 * call stampAt for each touch on the mask. Pimples and hairs come and go by opacity, so their
 * sprites stay in place throughout.
 */
#include "spa/SpaFace.h"

#include <string>

#include "spa/OpacitySteps.h"
#include "spa/SpaLayout.h"

using namespace stage;

SpaFace::SpaFace(Layer& screen, const ScreenRatios& ratios, const Sprite* background, const Sprite* character)
    : screen_(screen), ratios_(ratios), background_(background), character_(character) {
    for (const FaceLayer& layer : FaceLayers) {
        Sprite* sprite = addFullScale(screen_, ratios_, layer.file, layer.name, layer.z, layer.at, layer.scale);
        sprite->setVisible(layer.shown);
        sprite->setOpacity(layer.opacity);
        parts_[layer.part] = sprite;
    }
    for (int n = 1; n <= PimpleCount; ++n) {
        // Sprites count from 1, the table from 0: pimple 5 takes PimplePlaces[4].
        pimples_[n] = addFullScale(screen_, ratios_, "pimple_1.png", indexed("pimples", n), 4, PimplePlaces[n - 1]);
    }
    for (int n = 1; n <= HairCount; ++n) {
        const ExtraHair& hair = ExtraHairs[n - 1];
        extraHairs_[n] = addFullScale(screen_, ratios_, hair.file, indexed(hair.group, hair.n), 4, hair.at);
    }
    for (int n = 1; n <= MaskCount; ++n) {
        const std::string file = "mask" + std::to_string(n) + ".png";
        masks_[n] = addFullScale(screen_, ratios_, file, indexed("masks", n), 1, ScreenMiddle);
        masks_[n]->setVisible(false);
    }
    reveal_ = std::make_unique<RevealTexture>(screen_, ratios_, "faceTexture");
}

void SpaFace::clearTexture() { reveal_->snapshot({background_, character_, masks_[3], masks_[4], parts_[EyeBrow]}); }

void SpaFace::drawTexture() {
    for (int n = 1; n <= MaskCount; ++n) masks_[n]->setLocalZOrder(2);
    reveal_->stamp();
}

void SpaFace::RemoveTexture() {
    masks_[3]->setVisible(false);
    masks_[4]->setVisible(true);
}

void SpaFace::stampAt(Vec2 at) {
    // The lift of 50 is in design units: at a SCALE_RATIO_Y of 1.5 the stamp lands 75 above the
    // touch.
    reveal_->brush->setPosition(at.x, at.y + 50 * ratios_.SCALE_RATIO_Y);
    drawTexture();
}

void SpaFace::setUpMask(const MaskSetup& setup) {
    // The order matters for masks 3 and 4, the ones the snapshot is given: a mask 3 washed down to
    // 0 goes in at 0 with snapshotFirst, at 255 without.
    if (setup.snapshotFirst) clearTexture();
    masks_[setup.mask]->setOpacity(255);
    if (!setup.snapshotFirst) clearTexture();
    restoreFace();
    // Mask 4 is left where it stands.
    for (int n = 1; n <= 3; ++n) masks_[n]->setPosition(ratios_.at(setup.places[n - 1].x, setup.places[n - 1].y));
}

void SpaFace::restoreFace() {
    if (extraHairActive_) {
        for (int n = 1; n <= HairCount; ++n) extraHairs_[n]->setOpacity(255);
    }
    for (int n = 1; n <= PimpleCount; ++n) pimples_[n]->setOpacity(255);
}

void SpaFace::pimple_extraHairAction() {
    for (int n = 1; n <= PimpleCount; ++n) {
        // Starting from 0, a pimple is fully back after 85 calls.
        if (pimples_[n]->opacity() != 255) raiseOpacity(pimples_[n], 3);
    }
    for (int n = 1; n <= HairCount; ++n) {
        if (extraHairs_[n]->opacity() != 255) raiseOpacity(extraHairs_[n], 3);
    }
}
