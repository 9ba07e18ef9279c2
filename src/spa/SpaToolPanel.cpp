#include <algorithm>
#include <array>

#include "app/Screens.h"
#include "platform/AdService.h"
#include "shell/SpritePlacement.h"
#include "spa/SpaLayout.h"
#include "spa/SpaTools.h"

using namespace stage;

namespace {

// Whether the snapshot is redrawn around a button's action.
enum class Snapshot { None, Before, After };

struct PanelChoice {
    std::array<int, 2> buttons;  // 0: no second button
    void (SpaView::*action)();
    Snapshot snapshot;
};

// In the order a press is tested; buttons 1, 5 and 9 are second buttons for tools 1, 4 and 7.
constexpr std::array<PanelChoice, 13> PanelChoices = {{
    {{1, 2}, &SpaView::firstToolAction, Snapshot::Before},
    {{3, 0}, &SpaView::secondToolAction, Snapshot::None},
    {{4, 0}, &SpaView::thirdToolAction, Snapshot::None},
    {{5, 6}, &SpaView::fourToolAction, Snapshot::Before},
    {{7, 0}, &SpaView::fiveToolAction, Snapshot::None},
    {{8, 0}, &SpaView::sixToolAction, Snapshot::None},
    {{9, 10}, &SpaView::sevenToolAction, Snapshot::None},
    {{12, 0}, &SpaView::nineToolAction, Snapshot::None},
    {{13, 0}, &SpaView::tenToolAction, Snapshot::After},
    {{14, 0}, &SpaView::elevenToolAction, Snapshot::None},
    {{15, 0}, &SpaView::twelveToolAction, Snapshot::None},
    {{16, 0}, &SpaView::thirteenToolAction, Snapshot::None},
    {{17, 0}, &SpaView::fourteenToolAction, Snapshot::None},
}};

// The buttons a choice hides or shows again; the others stay put.
constexpr std::array<int, 14> ToggledButtons = {2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17};

constexpr MaskSetup FirstMask{1, false, {MaskInPlace, MaskParking, MaskParking}};
constexpr MaskSetup SecondMask{2, true, {MaskParking, MaskInPlace, MaskParking}};
constexpr MaskSetup ThirdMask{3, true, {MaskParking, MaskFarParking, MaskInPlace}};

constexpr const char* LeaveKey = "replaceNextLevel";

}  // namespace

void SpaView::Event(Node* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began) return;
    for (const PanelChoice& choice : PanelChoices) {
        const bool pressed = std::any_of(choice.buttons.begin(), choice.buttons.end(),
                                         [&](int n) { return n != 0 && sender == toolButtons[n]; });
        if (!pressed) continue;
        if (choice.snapshot == Snapshot::Before) clearTexture();
        (this->*choice.action)();
        if (choice.snapshot == Snapshot::After) clearTexture();
        return;
    }
    // A pending departure keeps its first deadline, so pressing again changes nothing.
    if (sender == finishButton) scheduleOnce([this](float dt) { replaceNextLevel(dt); }, 1.0f, LeaveKey);
}

void SpaView::firstToolAction() {
    setUpMask(FirstMask);
    selectTool(1);
}

void SpaView::secondToolAction() { selectTool(2); }

void SpaView::thirdToolAction() { selectTool(3); }

void SpaView::fourToolAction() {
    setUpMask(SecondMask);
    selectTool(4);
}

void SpaView::fiveToolAction() { selectTool(5); }

void SpaView::sixToolAction() { selectTool(6); }

void SpaView::sevenToolAction() {
    setUpMask(ThirdMask);
    selectTool(7);
}

void SpaView::nineToolAction() { selectTool(9); }

void SpaView::tenToolAction() {
    masks[4]->setOpacity(255);
    selectTool(10);
}

void SpaView::elevenToolAction() { selectTool(11); }

void SpaView::twelveToolAction() { selectTool(12); }

void SpaView::thirteenToolAction() { selectTool(13); }

void SpaView::fourteenToolAction() { selectTool(14); }

void SpaView::setUpMask(const MaskSetup& setup) {
    if (setup.snapshotFirst) clearTexture();
    masks[setup.mask]->setOpacity(255);
    if (!setup.snapshotFirst) clearTexture();
    restoreFace();
    for (int n = 1; n <= 3; ++n) masks[n]->setPosition(ratios.at(setup.places[n - 1].x, setup.places[n - 1].y));
}

// Brings back what an earlier brush stroke hid; plucked hairs and popped pimples stay gone.
void SpaView::restoreFace() {
    if (extraHairActive) {
        for (int n = 1; n <= HairCount; ++n) extraHairs[n]->setOpacity(255);
    }
    for (int n = 1; n <= PimpleCount; ++n) pimples[n]->setOpacity(255);
}

void SpaView::selectTool(int k) {
    for (int t = 1; t <= ToolCount; ++t) toolSelected[t] = t == k;
    const SpaTool& tool = spaTool(k);
    for (int n : ToggledButtons) toolButtons[n]->setVisible(n != tool.hiddenButton);
    for (const ToolPicture& picture : ToolPictures) {
        const auto& farParked = tool.farParked;
        const bool far = std::find(farParked.begin(), farParked.end(), picture.member) != farParked.end();
        const Vec2 to = picture.member == tool.picture ? tool.rest : far ? ToolFarParking : ToolParking;
        // Also ends a glide back, which would otherwise land a put-away tool under the chosen one.
        putAt(*(this->*picture.member), ratios, to);
    }
}

void SpaView::replaceNextLevel(float) {
    AdService::showAdMobInterstitial();
    openThroughLoading(ScreenId::Makeup, ScreenChange::Cut);
}
