/*
 * Supplies the fixed table that the wardrobe builds its lists from. It is made on the first call
 * and lives until the program ends, which matters because each list of the wardrobe keeps a
 * reference to its entry. An index ties a row together: item n, target n and the nth picture to
 * wear are the same choice, so the two columns of a list need equal lengths.
 */
#include "dressup/WardrobeCategories.h"

#include <initializer_list>

using stage::Vec2;

namespace {

// A column of items at one x.
std::vector<Vec2> column(float x, std::initializer_list<float> dys) {
    std::vector<Vec2> places;
    for (float dy : dys) places.push_back({x, dy});
    return places;
}

}  // namespace

const std::vector<WardrobeCategory>& wardrobeCategories() {
    static const std::vector<WardrobeCategory> categories = [] {
        // Places run from the bottom up. The dress list is 1024 / 2 = 512 high in view and 3.1 *
        // 512 = 1587.2 inside, so dy -750 lands at 793.6 - 750 = 43.6 above its lower edge.
        const auto dresses = column(50, {-750, -550, -350, -150, 0, 150, 350, 500, 650, 850});
        const auto hairAndBags = column(45, {-750, -600, -450, -345, -205, -50, 100, 250});
        const auto necklaces = column(55, {-750, -630, -520, -410, -305, -202, -101, 10});
        // These count from the bracelets' own inner height, about 861: dy 348 lands near 779.
        // Counted from the dress list it would land near 1142, outside the list, so the flag in
        // the bracelet row and these numbers must change together.
        const std::vector<Vec2> bracelets{{60, -380}, {55, -276}, {55, -172}, {55, -68},
                                          {55, 36},   {40, 140},  {45, 244},  {55, 348}};
        const auto sandals = column(47, {-750, -630, -480, -350, -205, -90, 50, 180});
        // Targets are transparent copies of the item buttons, shrunk by these factors; this one
        // keeps 0.4 of the width and 0.8 of the height.
        const Vec2 narrowTargets{0.4f, 0.8f};
        const Vec2 halfTargets{0.5f, 0.5f};
        // clang-format off
        return std::vector<WardrobeCategory>{
            {Dress, "dressList", "dressItems", nullptr, "panel_dress_%d.png", 0.2f, 0.2f, 2, 3.1f, false,
             dresses, {}, {}, "use_dress_%d.png", false},
            {Hair, "hairList", "hairItems", "hairTargets", "panel_hair_%d.png", 0.2f, 0.2f, 2, 2.3f, false,
             hairAndBags, column(47, {-750, -670, -470, -370, -270, -30, 100, 250}), narrowTargets,
             "use_hair_%d.png", false},
            {Bag, "bagList", "bagItems", "bagTargets", "panel_beg_%d.png", 0.2f, 0.2f, 2, 2.3f, false,
             hairAndBags, column(47, {-750, -600, -450, -345, -205, -50, 100, 250}), narrowTargets,
             "use_beg_%d.png", true},
            {Necklace, "necklaceList", "necklaceItems", "necklaceTargets", "panel_neckless_%d.png", 0.2f, 0.2f,
             2.2f, 1.85f, false, necklaces, necklaces, narrowTargets, "use_neckless_%d.png", true},
            {Bracelet, "braceletList", "braceletItems", "braceletTargets", "panel_braclate_%d.png", 0.17f, 0.17f,
             2.2f, 1.85f, true, bracelets, bracelets, halfTargets, "use_braclate_%d.png", false},
            {Sandals, "sandalList", "sandalItems", "sandalTargets", "panel_sendel_%d.png", 0.17f, 0.18f, 2.2f,
             2.3f, false, sandals, sandals, halfTargets, "use_sendel_%d.png", false},
        };
        // clang-format on
    }();
    return categories;
}
