#pragma once

#include <vector>

#include "stage/base/geometry.h"

// The tools in order; each dresses one part of the outfit.
enum Outfit { Dress, Bag, Necklace, Bracelet, Sandals, Hair, OutfitParts };

// One wardrobe list: how it is laid out and what choosing its items changes.
struct WardrobeCategory {
    Outfit opensWith;  // the tool that slides it in
    const char* list;  // node names
    const char* items;
    const char* targets;  // null: the item buttons are their own tap targets
    const char* itemPicture;
    float width;           // view size on the design grid: width · 768 by 1024 / heightDivisor
    float widthOffDesign;  // the width on any screen but 768 × 1024
    float heightDivisor;
    float innerHeights;                   // inner height, in view heights (twice as wide as the view)
    bool rowsFromOwnHeight;               // every list but the bracelets counts its rows from the dress list's
    std::vector<stage::Vec2> itemPlaces;  // (x, dy), dy from half the row height
    std::vector<stage::Vec2> targetPlaces;
    stage::Vec2 targetScale;
    const char* wornPicture;  // what the girl wears after choosing item n
    bool logsDone;
};

// The six lists in the order they are built: dresses, hair styles, bags, necklaces,
// bracelets, sandals.
[[nodiscard]] const std::vector<WardrobeCategory>& wardrobeCategories();
