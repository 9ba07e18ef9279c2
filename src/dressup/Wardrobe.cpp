#include "dressup/Wardrobe.h"

#include <array>
#include <cassert>

#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"
#include "stage/action/actions.h"
#include "stage/base/log.h"
#include "stage/scene/particle_system.h"

using namespace stage;

namespace {

struct ToolPlace {
    Vec2 at;
    double growsAfter;
};
// In tool order: dresses, bags, necklaces, bracelets, sandals, hair styles. Made to the
// declared size, so a tool left out does not compile.
constexpr std::array<ToolPlace, OutfitParts> Tools = std::to_array<ToolPlace>(
    {{{89, 99}, 1}, {{221, 101}, 1.5}, {{575, 95}, 2}, {{700, 95}, 2.5}, {{575, 215}, 3}, {{700, 215}, 3}});

constexpr Vec2 ListOpen{0, 315};
constexpr Vec2 ListClosed{-125, 315};
constexpr Vec2 PanelOpen{84, 562};
constexpr Vec2 PanelClosed{-84, 562};
// Below the screen, where the final view puts the wardrobe's tools.
constexpr Vec2 ToolsAway{1500, 12000};

constexpr int PanelZ = 4;
constexpr int ToolZ = 4;
constexpr int ListZ = 45;
constexpr int VisibleItemZ = 120;
constexpr int TapTargetZ = 125;
constexpr int StarBurstZ = 200;

constexpr double ToolLock = 1.1;
constexpr double Slide = 1.0;

Size viewSize(const WardrobeCategory& category, const ScreenRatios& ratios) {
    const float width = ratios.onDesignScreen() ? category.width : category.widthOffDesign;
    return {width * DesignGrid.width, DesignGrid.height / category.heightDivisor};
}

float innerHeight(const WardrobeCategory& category, const ScreenRatios& ratios) {
    return category.innerHeights * viewSize(category, ratios).height;
}

const WardrobeCategory& dresses() {
    for (const auto& category : wardrobeCategories()) {
        if (category.opensWith == Dress) return category;
    }
    assert(false && "wardrobe: no dress list");
    return wardrobeCategories().front();
}

}  // namespace

Wardrobe::Wardrobe(Layer& screen, const ScreenRatios& ratios, bool toolsGrow, const WornSprites& worn,
                   Sprite* cornerSprite)
    : screen_(screen), ratios_(ratios), cornerSprite_(cornerSprite) {
    panelSprite_ = place(screen_, ratios_, {"panal.png", "panelSprite", Fit::Ratios, PanelClosed, PanelZ});
    buildTools(toolsGrow);

    // Every list but the bracelets lays its rows out from the dress list's height.
    const float dressRows = innerHeight(dresses(), ratios_);
    lists_.reserve(wardrobeCategories().size());
    for (const auto& category : wardrobeCategories()) {
        List& list = lists_.emplace_back(List{category, worn[category.opensWith], nullptr, {}, {}});
        buildList(list, category.rowsFromOwnHeight ? innerHeight(category, ratios_) : dressRows);
    }
}

void Wardrobe::buildTools(bool grow) {
    for (int i = 0; i < OutfitParts; ++i) {
        Sprite* tool = addSprite(screen_, numberedPicture("dressup_tool_%d.png", i), indexed("tools", i), ToolZ);
        tools_[i] = tool;
        tool->setScale(0);
        tool->setPosition(ratios_.at(Tools[i].at.x, Tools[i].at.y));
        if (!grow) continue;
        tool->runAction(
            Sequence::create(DelayTime::create(Tools[i].growsAfter),
                             EaseBackOut::create(ScaleTo::create(0.5, ratios_.SCALE_RATIO_X, ratios_.SCALE_RATIO_Y))));
    }
}

void Wardrobe::buildList(List& list, float rowHeight) {
    const WardrobeCategory& category = list.category;
    const Size view = viewSize(category, ratios_);
    list.view = makeScrollView(screen_, ratios_,
                               {ui::ScrollView::Direction::Vertical,
                                view,
                                {2 * view.width, category.innerHeights * view.height},
                                ListClosed,
                                category.list,
                                ListZ});

    const bool ownTargets = category.targets != nullptr;
    for (int n = 0; n < static_cast<int>(category.itemPlaces.size()); ++n) {
        list.items.push_back(
            addItem(list, n, category.itemPlaces[n], ownTargets ? VisibleItemZ : TapTargetZ, rowHeight));
        list.items.back()->setName(indexed(category.items, n));
    }
    if (!ownTargets) return;
    for (int n = 0; n < static_cast<int>(category.targetPlaces.size()); ++n) {
        ui::Button* target = addItem(list, n, category.targetPlaces[n], TapTargetZ, rowHeight);
        target->setName(indexed(category.targets, n));
        target->setScale(category.targetScale.x, category.targetScale.y);
        target->setOpacity(0);
        list.targets.push_back(target);
    }
}

ui::Button* Wardrobe::addItem(List& list, int n, Vec2 place, int z, float rowHeight) {
    auto button = ui::Button::create(numberedPicture(list.category.itemPicture, n));
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](Node* sender, ui::TouchEventType phase) { Event(sender, phase); });
    button->setPosition(place.x, rowHeight / 2 + place.y);
    return list.view->innerContainer()->addChild(std::move(button), z);
}

void Wardrobe::toolTouch(Vec2 location) {
    for (int i = 0; i < OutfitParts; ++i) {
        // The lock is set before the next tool is tested: one touch, one tool.
        if (toolLocked_ || !touched(tools_[i], location)) continue;
        toolLocked_ = true;
        screen_.scheduleOnce([this](float dt) { touchEnabled(dt); }, static_cast<float>(ToolLock), "touchEnabled");
        const float x = ratios_.SCALE_RATIO_X;
        const float y = ratios_.SCALE_RATIO_Y;
        tools_[i]->runAction(Sequence::create(ScaleTo::create(0.2, 0.95f * x, 0.95f * y), ScaleTo::create(0.2, x, y)));
        if (cornerSprite_) cornerSprite_->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0, x, y)));
        panelSprite_->runAction(MoveTo::create(Slide, ratios_.at(PanelOpen.x, PanelOpen.y)));
        open(static_cast<Outfit>(i));
    }
}

void Wardrobe::open(Outfit tool) {
    for (const List& list : lists_) {
        const bool opens = list.category.opensWith == tool;
        const Vec2 to = opens ? ListOpen : ListClosed;
        list.view->runAction(MoveTo::create(Slide, ratios_.at(to.x, to.y)));
        // A closed list still reaches over the left edge of the open one (on a large screen
        // over all of its items), and a list built later lies on top: only the open list
        // may take touches.
        list.view->setTouchEnabled(opens);
    }
}

void Wardrobe::touchEnabled(float) { toolLocked_ = false; }

void Wardrobe::Event(Node* sender, ui::TouchEventType phase) {
    // Chosen as the touch begins, even if the same touch goes on to scroll the list.
    if (phase != ui::TouchEventType::Began) return;
    for (const List& list : lists_) {
        const auto& targets = list.tapTargets();
        for (int n = 0; n < static_cast<int>(targets.size()); ++n) {
            if (targets[n] == sender) return dress(list, n);
        }
    }
}

void Wardrobe::dress(const List& list, int n) {
    // Sparkles are never taken away; each stops emitting by itself.
    auto* starBurst = named(screen_.addChild(ParticleSystem::create("star_complete.plist"), StarBurstZ), "starBurst");
    starBurst->setPosition(list.worn->position());
    list.worn->setTexture(numberedPicture(list.category.wornPicture, n));
    if (list.category.logsDone) log("Done");
}

// Moves still on their way would bring a list back into the final view; putAt ends them.
void Wardrobe::putAway() {
    putAt(*panelSprite_, ratios_, OffScreen);
    if (cornerSprite_) putAt(*cornerSprite_, ratios_, OffScreen);
    for (const List& list : lists_) putAt(*list.view, ratios_, OffScreen);
    for (Sprite* tool : tools_) putAt(*tool, ratios_, ToolsAway);
}
