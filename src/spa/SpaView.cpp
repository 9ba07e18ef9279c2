/*
 * Builds the spa screen and decides which tool is out. A press on the panel reaches Event, which
 * looks up the tool's row, redraws the face's snapshot before or after the choice if the row asks
 * for it, and lets chooseTool prepare the masks and selectTool move the pictures. The
 * toolSelected_ flags set there decide what a later touch may pick up. The finish button instead
 * schedules the departure to the makeup screen.
 */
#include "spa/SpaView.h"

#include <algorithm>
#include <string>

#include "kit/GirlPicture.h"
#include "kit/Navigation.h"
#include "kit/SpritePlacement.h"
#include "platform/AdService.h"
#include "spa/SpaLayout.h"

using namespace stage;

namespace {

constexpr const char* LeaveKey = "replaceNextLevel";

}  // namespace

std::unique_ptr<SpaView> SpaView::create() { return createScreen<SpaView>(); }

std::unique_ptr<Scene> SpaView::createScene() { return createSceneWith<SpaView>(); }

bool SpaView::init() {
    if (!Screen::init()) return false;
    ratios_ = ScreenRatios::current();
    background_ = addFullScale(*this, ratios_, "spaview_bg.png", "background", 0, ScreenMiddle);
    bottomPanel_ = addFullScale(*this, ratios_, "Bottom_panel.png", "bottomPanel", 10, {385, 83});
    panel_ = std::make_unique<SpaToolPanel>(*this, ratios_,
                                            [this](Node* sender, ui::TouchEventType type) { Event(sender, type); });

    bar_ = std::make_unique<SettingsBar>(
        *this, ratios_,
        SettingsBarLayout{60, {50, 250}, 10, false, true, {BarTest::More, BarTest::Settings, BarTest::FlyOut}});
    bar_->refresh = [] { return createScene(); };
    bar_->buildButtons();
    bar_->buildMoreButton();

    character_ = addFullScale(*this, ratios_, girlPicture("spa_character"), "character", 0, ScreenMiddle);

    // The face takes the background and the girl for its snapshot, so both must exist by now;
    // clearTexture below in turn needs the face.
    face_ = std::make_unique<SpaFace>(*this, ratios_, background_, character_);
    buildTools();
    listenToTouches(true);
    face_->clearTexture();
    return true;
}

void SpaView::buildTools() {
    for (int p = 0; p < ToolPictureCount; ++p) {
        toolPictures_[p] =
            addFullScale(*this, ratios_, ToolPictureFiles[p].file, ToolPictureFiles[p].name, 10, ToolsStartAt);
    }
    showerWater_ = named(addChild(ParticleSystem::create("waterShowerHead_SD.plist"), 9), "showerWater");
    // This position is in screen points and goes in unscaled, unlike the parking place used on
    // release, which passes through the ratios.
    showerWater_->setPosition(ShowerWaterStartAt);
    showerWater_->setScale(ratios_.SCALE_RATIO_Y);

    smoke_ = named(toolPictures_[SmokeTool]->addChild(ParticleSystem::create("Smoke.plist"), 800), "smoke");
    smoke_->setPosition(SmokeOnTool);
    smoke_->setVisible(false);

    // The dot is transparent because only its box matters: the 0.5 scale sets how far a tool
    // reaches in dotMeets.
    dummyDot_ = addFullScale(*this, ratios_, "dummydot.png", "dummyDot", 100, ScreenMiddle, 0.5f);
    dummyDot_->setOpacity(0);

    for (int n = 1; n <= DropCount; ++n) {
        waterDrops_[n] =
            addFullScale(*this, ratios_, "Water_Drops.png", indexed("waterDrops", n), 9, DropPlaces[n - 1]);
        waterDrops_[n]->setOpacity(0);
    }
}

// The dot stands in for the working end of a dragged tool.
bool SpaView::dotMeets(const Node* node) const { return dummyDot_->boundingBox().intersects(node->boundingBox()); }

void SpaView::Event(Node* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began) return;
    if (const SpaTool* tool = panel_->toolOf(sender)) {
        if (tool->snapshot == Snapshot::Before) face_->clearTexture();
        chooseTool(*tool);
        // Tool 10 takes this path: its redraw has to follow chooseTool, which makes mask 4 opaque.
        if (tool->snapshot == Snapshot::After) face_->clearTexture();
        return;
    }
    // A pending departure keeps its first deadline: pressing again changes nothing, nor
    // starts the loading screen's pictures over.
    if (panel_->isFinishButton(sender) && !isScheduled(LeaveKey)) {
        // The loading screen is the next one shown, with the makeup screen behind it, so its
        // pictures are the ones to decode during the one-second wait.
        decodeAheadFor(ScreenId::Loading);
        scheduleOnce([this](float dt) { replaceNextLevel(dt); }, 1.0f, LeaveKey);
    }
}

// These actions go straight to chooseTool and skip the redraw that Event does around a choice.
// Number 8 has no row in SpaTools, hence no action.
void SpaView::firstToolAction() { chooseTool(spaTool(1)); }
void SpaView::secondToolAction() { chooseTool(spaTool(2)); }
void SpaView::thirdToolAction() { chooseTool(spaTool(3)); }
void SpaView::fourToolAction() { chooseTool(spaTool(4)); }
void SpaView::fiveToolAction() { chooseTool(spaTool(5)); }
void SpaView::sixToolAction() { chooseTool(spaTool(6)); }
void SpaView::sevenToolAction() { chooseTool(spaTool(7)); }
void SpaView::nineToolAction() { chooseTool(spaTool(9)); }
void SpaView::tenToolAction() { chooseTool(spaTool(10)); }
void SpaView::elevenToolAction() { chooseTool(spaTool(11)); }
void SpaView::twelveToolAction() { chooseTool(spaTool(12)); }
void SpaView::thirteenToolAction() { chooseTool(spaTool(13)); }
void SpaView::fourteenToolAction() { chooseTool(spaTool(14)); }

void SpaView::chooseTool(const SpaTool& tool) {
    if (tool.setUp) face_->setUpMask(*tool.setUp);
    // Mask 0 means none, and slot 0 of the masks is empty, so it must not be looked up.
    if (tool.raisesMask) face_->mask(tool.raisesMask)->setOpacity(255);
    selectTool(tool);
}

void SpaView::selectTool(const SpaTool& chosen) {
    // The index is the tool's number, not its row. Clearing the other flags in the same pass
    // leaves one tool that can be picked up.
    for (int t = 0; t < static_cast<int>(toolSelected_.size()); ++t) toolSelected_[t] = t == chosen.number;
    panel_->showButtonsFor(chosen);
    for (int p = 0; p < ToolPictureCount; ++p) {
        const auto& farParked = chosen.farParked;
        // An empty optional equals no picture, so unused farParked entries match nothing.
        const bool far = std::find(farParked.begin(), farParked.end(), p) != farParked.end();
        // Choosing tool 1 puts UseBrush1 at (647, 244), UseShower and UseTowel at x 11647, and the
        // other pictures at x 1647.
        const Vec2 to = p == chosen.picture ? chosen.rest : far ? ToolFarParking : ToolParking;
        // Also ends a glide back, which would otherwise land a put-away tool under the chosen one.
        putAt(*toolPictures_[p], ratios_, to);
    }
}

void SpaView::replaceNextLevel(float) {
    AdService::showAdMobInterstitial();
    openThroughLoading(ScreenId::Makeup, ScreenChange::Cut);
}
