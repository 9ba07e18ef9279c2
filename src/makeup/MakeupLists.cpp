#include <array>
#include <string>

#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"
#include "makeup/MakeupView.h"

using namespace stage;

namespace {

// One item list as it is laid out. Its window is 0.2 · W by H / heightDivisor of the design
// grid (H / 2.19 on the screen the room was drawn for), its inner area `innerHeights` windows
// high, and item n stands at (x, R / 2 + dy[n]) in the inner area, R being the inner height of
// the list `rowsFrom`.
struct ListLayout {
    const char* name;  // "lips": lipsList, lipsItems[n], lipsLayers[n]
    const char* itemPicture;
    float heightDivisor, innerHeights;
    float closedX;  // design x of the window's left edge while the list is slid out
    float itemScale, firstItemScale;
    float itemX, secondItemX;
    std::array<float, ItemCount> dy;
    const char* layerPicture;  // none where a pick changes one picture instead
    Vec2 layerAt;
    int layerZ;
    Look rowsFrom;
};

// Made to the declared sizes, so a row or an item left out does not compile.
constexpr std::array<float, ItemCount> LipsRows = std::to_array<float>({-50, -160, -260, -360, 60, 160, 260, 360});
constexpr std::array<float, ItemCount> BlusherRows = std::to_array<float>({-50, -150, -250, -350, 50, 150, 250, 350});
constexpr std::array<float, ItemCount> HairRows = std::to_array<float>({-60, -180, -280, -400, 40, 140, 250, 350});
constexpr std::array<float, ItemCount> EarringRows = std::to_array<float>({-60, -170, -270, -370, 70, 150, 240, 340});

// In the order the lists are built, which is the order of Look.
// clang-format off
constexpr std::array<ListLayout, ListCount> layouts = std::to_array<ListLayout>({
    {"lips", "panel_lips_%d.png", 1.8f, 2, -125, 1, 1, 40, 40, LipsRows, "makeup_use_lips_%d.png", {355, 451}, 10,
     Look::Lips},
    {"blusher", "panel_blusher_%d.png", 1.9f, 1.75f, -125, 0.8f, 0.8f, 50, 50,
     BlusherRows, "makeup_use_blusher_%d.png", {360, 460}, 10, Look::Blusher},
    {"eyeliner", "panel_eyeliner_%d.png", 1.8f, 1.65f, -125, 0.95f, 0.95f, 40, 40, LipsRows,
     "makeup_use_eyeliner_%d.png", {355, 526}, 12, Look::Eyeliner},
    {"mascara", "panel_eye_maskra_%d.png", 1.8f, 1.7f, -125, 0.9f, 0.9f, 20, 20, LipsRows,
     "makeup_use_maskra_%d.png", {355, 453}, 10, Look::Mascara},
    {"eyeshadow", "panel_eyeshadow_%d.png", 1.8f, 1.7f, -200, 1, 1, 10, 10, LipsRows,
     "makeup_use_eyeshadow_%d.png", {355, 462}, 9, Look::Eyeshadow},
    {"eyeball", "panel_eyeball_%d.png", 1.8f, 1.7f, -125, 1, 1, 40, 40, LipsRows, nullptr, {}, 0, Look::Lenses},
    {"hair", "panel_hair_%d.png", 1.8f, 1.88f, -125, 0.75f, 0.75f, 40, 40,
     HairRows, nullptr, {}, 0, Look::Hair},
    // The earring rows are measured from the hair list's inner height, not their own.
    {"earring", "panel_earring_%d.png", 1.8f, 1.75f, -125, 0.75f, 0.65f, 50, 60,
     EarringRows, nullptr, {}, 0, Look::Hair},
});
// clang-format on

}  // namespace

void MakeupView::buildItemLists() {
    for (int i = 0; i < ListCount; ++i) {
        const ListLayout& layout = layouts[i];
        const std::string name = layout.name;
        ItemList& entry = lists_[i];
        if (layout.layerPicture) {
            for (int n = 1; n <= ItemCount; ++n) {
                entry.layers[n] = addFaceLayer(numberedPicture(layout.layerPicture, n), indexed(name + "Layers", n),
                                               layout.layerAt, layout.layerZ);
            }
        }

        const float heightDivisor = ratios_.onDesignScreen() ? 2.19f : layout.heightDivisor;
        entry.viewSize = {0.2f * DesignGrid.width, DesignGrid.height / heightDivisor};
        entry.innerSize = {2 * entry.viewSize.width, layout.innerHeights * entry.viewSize.height};
        entry.list = makeScrollView(*this, ratios_,
                                    {ui::ScrollView::Direction::Vertical,
                                     entry.viewSize,
                                     entry.innerSize,
                                     {layout.closedX, 315},
                                     name + "List",
                                     45});

        for (int n = 1; n <= ItemCount; ++n) {
            auto item = ui::Button::create(numberedPicture(layout.itemPicture, n));
            item->setTouchEnabled(true);
            item->setScale(n == 1 ? layout.firstItemScale : layout.itemScale);
            item->addTouchEventListener([this](Node* sender, ui::TouchEventType type) { toolEvent(sender, type); });
            Node* inner = entry.list->innerContainer();
            entry.items[n] = named(inner->addChild(std::move(item), 120), indexed(name + "Items", n));
        }
        const float rows = lists_[listOf(layout.rowsFrom)].innerSize.height;
        for (int n = 1; n <= ItemCount; ++n) {
            entry.items[n]->setPosition(n == 2 ? layout.secondItemX : layout.itemX, rows / 2 + layout.dy[n - 1]);
        }
    }
}

void MakeupView::buildEyebrowColumn() {
    for (int n = 1; n <= EyebrowCount; ++n) {
        const std::string picture = numberedPicture("panel_eyebrow_%d.png", n);
        eyebrowCards_[n] = place(*this, ratios_, {picture, indexed("eyebrowCards", n), Fit::Ratios, {}, 10});
    }
    for (int n = 1; n <= EyebrowCount; ++n) eyebrowCards_[n]->setPosition(ratios_.at(-64, EyebrowCardY[n - 1]));
    for (int n = 1; n <= EyebrowCount; ++n) {
        eyebrowLayers_[n] =
            addFaceLayer(numberedPicture("makeup_use_eyebrow_%d.png", n), indexed("eyebrowLayers", n), {352, 448}, 10);
    }
}

Sprite* MakeupView::addFaceLayer(const std::string& picture, std::string name, Vec2 designAt, int z) {
    Sprite* layer = place(*this, ratios_, {picture, std::move(name), Fit::Ratios, designAt, z});
    layer->setVisible(false);
    return layer;
}
