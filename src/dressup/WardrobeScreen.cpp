/*
 * Builds the full-length girl, the wardrobe, the settings bar and the camera over one backdrop and
 * shares each touch among them. init() lays down the nodes; buildGirl() draws the choices kept in
 * the game state and hands the wardrobe the sprites it may change. Touches go to the bar, then the
 * wardrobe, then the camera. The bar's show button comes back through finalView, which swaps the
 * wardrobe for the camera.
 */
#include "dressup/WardrobeScreen.h"

#include <algorithm>
#include <string>

#include "kit/GameState.h"
#include "kit/GirlPicture.h"
#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"
#include "stage/scene/particle_system.h"

using namespace stage;

namespace {

constexpr int CornerZ = 100;

// A sprite of the girl; its scale is a factor of the screen's two ratios.
struct FigureRow {
    const char* name;
    std::string picture;  // empty: not built
    Vec2 scale;
    Vec2 at;
    int z;
    // The default marks a sprite that the wardrobe is not handed: buildGirl() leaves it out of its
    // result.
    Outfit wears = OutfitParts;  // the part of the outfit the wardrobe changes on it
};

constexpr Vec2 S{1, 1};
constexpr Vec2 Face{0.19f, 0.2f};

// Blusher and eyeshadow are drawn only once makeup has applied them.
std::string ifApplied(const char* pattern, int number) { return number == 0 ? "" : numberedPicture(pattern, number); }

}  // namespace

// The order counts: the wardrobe is given the sprites made by buildCorner() and buildGirl(), so
// both run before it.
bool WardrobeScreen::init() {
    if (!Screen::init()) return false;
    ratios_ = ScreenRatios::current();
    bar_ = std::make_unique<SettingsBar>(*this, ratios_, variant_.bar);
    bar_->refresh = variant_.createScene;
    // Runs only on a later tap, so it may use the wardrobe and the camera although neither exists
    // yet.
    bar_->finalView = [this] { showFinalView(); };

    background_ = place(*this, ratios_, {variant_.background, "background", Fit::FullScreen});
    bar_->background = background_;
    // Virtual: the bar and the background are in place by now, so an override may use bar() and
    // background(). One that does not call the base version leaves cornerSprite_ null, and the
    // wardrobe is then given null.
    buildCorner();
    if (variant_.moreButtonFirst) bar_->buildMoreButton();
    bar_->buildButtons();
    const Wardrobe::WornSprites worn = buildGirl();
    wardrobe_ = std::make_unique<Wardrobe>(*this, ratios_, variant_.toolsGrow, worn, cornerSprite_);
    if (!variant_.moreButtonFirst) bar_->buildMoreButton();
    camera_ = std::make_unique<Camera>(*this, ratios_, [this](const Node& node) { return inPicture(node); });
    camera_->build(variant_.cameraFromStart);

    // The handlers use the bar, the wardrobe and the camera without a null check, so the listener
    // is added after all three are built.
    listenToTouches(true);
    return true;
}

void WardrobeScreen::buildCorner() {
    // Grows in once a tool has been touched.
    cornerSprite_ = addSprite(*this, "dressupbg1.png", "cornerSprite", CornerZ);
    cornerSprite_->setScale(0);
    cornerSprite_->setPosition(ratios_.at(77, 899));
}

Wardrobe::WornSprites WardrobeScreen::buildGirl() {
    // The makeup picked in the makeup room, drawn small on the full-length girl. The hair
    // always starts from the fifth picture, whatever makeup chose.
    const FigureRow rows[] = {
        {"character", girlPicture("dressup_character"), S, {384, 512}, 1},
        {"hairSprite", "dressup_hair_5.png", S, {384, 512}, 6, Hair},
        {"eyeball", numberedPicture("makeup_use_eyeball_%d.png", LANCE_NO), {0.19f, 0.19f}, {391, 834}, 5},
        {"eyebrow", numberedPicture("makeup_use_eyebrow_%d.png", EYEBROW_NO), Face, {391, 830}, 5},
        {"blusher", ifApplied("makeup_use_blusher_%d.png", BLUSH_NO), {0.17f, 0.2f}, {392, 831}, 5},
        {"eyeshadow", ifApplied("makeup_use_eyeshadow_%d.png", EYESHADOW_NO), Face, {392, 830}, 1},
        {"eyeWhite", "dresswhite_eye.png", S, {392, 841}, 1},
        {"mascara", numberedPicture("makeup_use_maskra_%d.png", EYEMASKARA_NO), Face, {391, 832}, 5},
        {"lips", numberedPicture("makeup_use_lips_%d.png", LIPS_NO), Face, {391, 833}, 5},
        {"shadow", "shadow.png", S, {400, 35}, 0},
        {"dressSprite", "use_dress_3.png", S, {386, 512}, 4, Dress},
        {"necklaceSprite", "use_neckless.png", S, {394, 759}, 4, Necklace},
        {"braceletSprite", "use_braclate.png", S, {515, 544}, 5, Bracelet},
        {"bagSprite", "use_beg.png", S, {189, 626}, 5, Bag},
        {"earring", numberedPicture("makeup_use_earring_%d.png", EARRINGNO), Face, {392, 833}, 15},
        {"sandalSprite", "use_sendel.png", S, {333, 65}, 2, Sandals},
    };
    Wardrobe::WornSprites worn{};
    for (const FigureRow& row : rows) {
        // With BLUSH_NO at 0, ifApplied() gives an empty name, so no blusher sprite is made and
        // girl_ has no entry for it.
        if (row.picture.empty()) continue;
        Sprite* sprite = addSprite(*this, row.picture, row.name, row.z);
        // On a 1536 x 2048 screen both ratios are 2, so the eyeball's 0.19 becomes 0.38 and its
        // place (391, 834) becomes (782, 1668).
        sprite->setScale(row.scale.x * ratios_.SCALE_RATIO_X, row.scale.y * ratios_.SCALE_RATIO_Y);
        sprite->setPosition(ratios_.at(row.at.x, row.at.y));
        if (row.wears != OutfitParts) worn[row.wears] = sprite;
        // inPicture() knows the girl's sprites by this list alone; one left out would be missing
        // from the picture.
        girl_.push_back(sprite);
    }
    return worn;
}

// Called from the middle of the bar's show(): the bar's buttons have already left, and the home
// button arrives after this returns.
void WardrobeScreen::showFinalView() {
    wardrobe_->putAway();
    camera_->show();
}

// Nodes are compared by address, so a sprite still counts after its texture changes. The cast
// gives null for a node that is not a particle system.
bool WardrobeScreen::inPicture(const Node& node) const {
    return &node == background_ || std::find(girl_.begin(), girl_.end(), &node) != girl_.end() ||
           dynamic_cast<const ParticleSystem*>(&node);
}

// All three get the touch whatever the others did with it. A tap on the show button therefore
// reaches the wardrobe and the camera after showFinalView() has already run.
bool WardrobeScreen::touchBegan(const Touch& touch) {
    bar_->touchBegan(touch.location);
    wardrobe_->toolTouch(touch.location);
    camera_->touchBegan(touch.location);
    return true;
}

void WardrobeScreen::touchMoved(const Touch& touch) {
    logTouch("Point(SCALE_RATIO_X*%3.0f,SCALE_RATIO_Y*%3.0f)", touch);
}
