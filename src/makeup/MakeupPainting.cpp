/*
 * Carries the painted looks from a touch to the face. A touch that begins on an eyebrow card makes
 * a pick, and one on a tool takes it in hand; each move then shows the picked layer beneath the
 * snapshot and stamps the brush, and the end of the touch sends the tool back. clearTexture takes
 * the snapshot from the layers as they stand, so it has to run before showPickedLayer changes
 * which one is visible.
 */
#include <initializer_list>
#include <vector>

#include "kit/DraggedTool.h"
#include "makeup/MakeupView.h"
#include "stage/base/log.h"

using namespace stage;

bool MakeupView::touchBegan(const Touch& touch) {
    const Vec2 at = touch.location;
    bar_->touchBegan(at);
    for (int n = 1; n <= EyebrowCount; ++n) {
        if (touched(eyebrowCards_[n], at)) pick(Look::Eyebrows, n);
    }
    for (int k = 0; k < ToolCount; ++k) {
        if (!touched(tools_[k], at)) continue;
        const float size = paintTools[k].brushScale;
        // The tools share one brush, so it is resized whenever a tool is taken: the lips tool
        // gives 0.4 times each screen ratio.
        paintTexture_->brush->setScale(size * ratios_.SCALE_RATIO_X, size * ratios_.SCALE_RATIO_Y);
        toolHeld_[k] = true;
        takeInHand(*tools_[k]);
    }
    return true;
}

void MakeupView::touchMoved(const Touch& touch) {
    for (int k = 0; k < ToolCount; ++k) {
        if (!toolHeld_[k]) continue;
        tools_[k]->setPosition(touch.location);
        (this->*paintTools[k].action)();
        // The stamp lands at the tool's tip, above the finger.
        paintTexture_->brush->setPosition(touch.location.x, touch.location.y + 50 * ratios_.SCALE_RATIO_Y);
        // Last in the step: the picked layer must be showing and the brush standing at the tip
        // before the snapshot is thinned there.
        drawTexture();
    }
}

void MakeupView::touchEnded(const Touch& touch) {
    logTouch("Point(SCALE_RATIO_X*%3.0f,SCALE_RATIO_Y*%3.0f)", touch);
    for (int k = 0; k < ToolCount; ++k) {
        if (!toolHeld_[k]) continue;
        toolHeld_[k] = false;
        // The same design point at which bringOutTool lays the picked tool.
        glideBack(*tools_[k], ratios_, {652, 355});
    }
}

void MakeupView::firstToolAction() { showPickedLayer(toolOf(Look::Eyebrows)); }
void MakeupView::secondToolAction() { showPickedLayer(toolOf(Look::Lips)); }
void MakeupView::thirdToolAction() { showPickedLayer(toolOf(Look::Blusher)); }
void MakeupView::fourToolAction() { showPickedLayer(toolOf(Look::Eyeliner)); }
void MakeupView::fiveToolAction() { showPickedLayer(toolOf(Look::Mascara)); }
void MakeupView::sixToolAction() { showPickedLayer(toolOf(Look::Eyeshadow)); }

// A number out of range shows nothing new: the rubbed face stays as it was.
void MakeupView::showPickedLayer(int k) {
    const std::span<Sprite* const> layers = layersOf(k);
    const int picked = *paintTools[k].state;
    // Index 0 is no layer, so a span of 9 holds layers 1 to 8.
    const int count = static_cast<int>(layers.size()) - 1;
    if (picked < 1 || picked > count) return;
    for (int n = 1; n <= count; ++n) layers[n]->setVisible(n == picked);
    if (const auto defaultLayer = paintTools[k].defaultLayer) (this->*defaultLayer)->setVisible(false);
}

std::span<Sprite* const> MakeupView::layersOf(int k) const {
    if (k == toolOf(Look::Eyebrows)) return eyebrowLayers_;
    // Lips, tool 1, reads list 0. Eyebrows have no list and must return above, or the index would
    // be -1.
    return lists_[k - 1].layers;
}

void MakeupView::clearTexture() {
    // Hair and earrings are left out: they do not lie beneath the snapshot and change at once when
    // picked.
    std::vector<const Node*> nodes{background_, character_, eyeWhite_, defaultEyebrow_, defaultLips_};
    auto addLayers = [&](Look look) {
        for (const Sprite* layer : layersOf(toolOf(look)).subspan(1)) nodes.push_back(layer);
    };
    addLayers(Look::Eyeshadow);
    nodes.push_back(lensSprite_);
    nodes.push_back(defaultEyeliner_);
    for (Look look : {Look::Mascara, Look::Eyeliner, Look::Eyebrows, Look::Lips, Look::Blusher}) addLayers(look);
    paintTexture_->snapshot(nodes);
}

// The painted layers go beneath the snapshot, eyeshadow lowest, before the brush thins it.
void MakeupView::drawTexture() {
    // The layers are built at z 9 to 12 and drop at the first stroke; later strokes set the same
    // values again.
    for (Look look : {Look::Eyebrows, Look::Lips, Look::Blusher, Look::Mascara, Look::Eyeliner}) {
        for (Sprite* layer : layersOf(toolOf(look)).subspan(1)) layer->setLocalZOrder(2);
    }
    for (Sprite* layer : layersOf(toolOf(Look::Eyeshadow)).subspan(1)) layer->setLocalZOrder(1);
    paintTexture_->stamp();
}
