/*
 * Retakes the snapshot over the face and stamps the brush into it; stampAt moves the brush first,
 * so it is already in place when the stamp is made.
 */
#include "spa/SpaView.h"

using namespace stage;

void SpaView::clearTexture() { reveal->snapshot({background, character, masks[3], masks[4], eyeBrow}); }

void SpaView::drawTexture() {
    for (int n = 1; n <= MaskCount; ++n) masks[n]->setLocalZOrder(2);
    reveal->stamp();
}

void SpaView::RemoveTexture() {
    masks[3]->setVisible(false);
    masks[4]->setVisible(true);
}

// The brush's bristles are above the finger.
void SpaView::stampAt(Vec2 at) {
    brush->setPosition(at.x, at.y + 50 * ratios.SCALE_RATIO_Y);
    drawTexture();
}
