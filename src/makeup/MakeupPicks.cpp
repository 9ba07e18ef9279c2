/*
 * Handles presses on the tool bar and the item lists. A press on the bar puts the tools away,
 * slides the chosen list or the eyebrow cards in and the rest out, and locks the bar for a second.
 * A press on an item ends in pick, as does a touch on an eyebrow card; pick either brings out a
 * painting tool or changes a sprite's picture directly. The finish button leads to the dress-up
 * screen after a delay.
 */
#include <algorithm>
#include <optional>

#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"
#include "makeup/MakeupView.h"
#include "platform/AdService.h"

using namespace stage;

namespace {

// Keep this at least as long as both slides below, so that a new press does not start moves over
// ones still under way.
constexpr float LockSeconds = 1;
constexpr double SlideSeconds = 1;
constexpr double CardSlideSeconds = 0.8;

}  // namespace

void MakeupView::Event(Node* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began) return;
    // Entry 0 is skipped, as buttons count from 1: button 3 is found at distance 3 and reads row 2
    // of ToolBarButtons.
    const auto pressed = std::find(toolButtons_.begin() + 1, toolButtons_.end(), sender);
    if (pressed == toolButtons_.end()) return;
    const std::optional<Look> opens = ToolBarButtons[pressed - toolButtons_.begin() - 1].opens;
    if (!opens) {
        // Pressed again while leaving: the first deadline and the pictures on their way stand.
        if (isScheduled("replaceNextLevel")) return;
        decodeAheadFor(ScreenId::Loading);
        scheduleOnce([this](float dt) { replaceNextLevel(dt); }, LockSeconds, "replaceNextLevel");
        return;
    }
    // The finish button has returned by now, so the lock does not hold it back.
    if (toolLocked_) return;
    toolLocked_ = true;
    if (*opens == Look::Eyebrows) {
        showEyebrow();
    } else {
        hideEyebrow();
    }
    // Undoes bringOutTool, so no tool of the earlier look stays beside the face and its hidden
    // button comes back.
    ToolTouchEnabled();
    panelSprite_->setPosition(ratios_.at(84, 562));
    // init leaves this sprite at scale 0. It jumps to full size after a second, when the lists
    // have finished sliding; on later presses it already has that size.
    cornerSprite_->runAction(
        Sequence::create(DelayTime::create(1), ScaleTo::create(0, ratios_.SCALE_RATIO_X, ratios_.SCALE_RATIO_Y)));
    for (int i = 0; i < ListCount; ++i) {
        // Lists start at Lips, so opening the eyebrows matches none and every list slides out.
        const float x = lookOfList(i) == *opens ? 0 : -225;
        lists_[i].list->runAction(MoveTo::create(SlideSeconds, ratios_.at(x, 315)));
    }
    scheduleOnce([this](float dt) { touchEnabled(dt); }, LockSeconds, "touchEnabled");
}

void MakeupView::toolEvent(Node* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began) return;
    for (int i = 0; i < ListCount; ++i) {
        const auto& items = lists_[i].items;
        const auto found = std::find(items.begin() + 1, items.end(), sender);
        if (found != items.end()) {
            pick(lookOfList(i), static_cast<int>(found - items.begin()));
            return;
        }
    }
}

void MakeupView::pick(Look look, int n) {
    if (isPainted(look)) {
        // Taken while the old layers still show, so that rubbing uncovers the new pick.
        clearTexture();
        *paintTools[toolOf(look)].state = n;
        bringOutTool(toolOf(look));
        return;
    }
    // Painted looks have returned, so lenses, hair and earrings, 6 to 8, become rows 0 to 2.
    const PictureChange& change = pictureChanges[static_cast<int>(look) - ToolCount];
    if (change.snapshotFirst) clearTexture();
    *change.state = n;
    (this->*change.sprite)->setTexture(numberedPicture(change.picture, n));
}

// The picked look's tool waits beside the face; its button goes while the tool is out.
void MakeupView::bringOutTool(int k) {
    for (int j = 0; j < ToolCount; ++j) {
        toolButtons_[paintTools[j].ownButton]->setVisible(j != k);
        placeTool(j, j == k ? 652 : 1652, 355);
    }
}

// Also ends a glide back, which would otherwise carry a put-away tool onto the face again.
void MakeupView::placeTool(int k, float x, float y) { putAt(*tools_[k], ratios_, {x, y}); }

void MakeupView::ToolTouchEnabled() {
    for (int k = 0; k < ToolCount; ++k) placeTool(k, 11184, 562);
    for (int n = 1; n <= ToolButtonCount; ++n) toolButtons_[n]->setVisible(true);
}

void MakeupView::showEyebrow() { slideEyebrowCards(64); }

void MakeupView::hideEyebrow() { slideEyebrowCards(-100); }

void MakeupView::slideEyebrowCards(float x) {
    for (int n = 1; n <= EyebrowCount; ++n) {
        eyebrowCards_[n]->runAction(MoveTo::create(CardSlideSeconds, ratios_.at(x, EyebrowCardY[n - 1])));
    }
}

void MakeupView::touchEnabled(float) { toolLocked_ = false; }

void MakeupView::replaceNextLevel(float) {
    AdService::showAdMobInterstitial();
    openThroughLoading(ScreenId::Dressup, ScreenChange::Cut);
}
