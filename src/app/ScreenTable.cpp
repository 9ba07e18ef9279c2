#include "app/ScreenTable.h"

#include <iterator>

#include "album/AlbumView.h"
#include "dressup/DressupView.h"
#include "kit/GameState.h"
#include "makeup/MakeupView.h"
#include "photo/Photo_View.h"
#include "shell/HelloWorld.h"
#include "shell/LoadingScreen.h"
#include "shell/Map_View.h"
#include "shell/levelscreen.h"
#include "spa/SpaView.h"

namespace {

// The spa has no code: it is reached from the character select only.
constexpr ScreenRow rows[] = {
    {ScreenId::Loading, "LoadingScreen", LoadingScreen::createScene, std::nullopt, nullptr, {}, true},
    {ScreenId::MainMenu, "HelloWorld", HelloWorld::createScene, std::nullopt, nullptr, {}, true},
    {ScreenId::Map, "Map_View", Map_View::createScene, 6, nullptr, {}, true},
    {ScreenId::CharacterSelect, "levelscreen", levelscreen::createScene, 5, nullptr, {}, true},
    {ScreenId::Spa, "SpaView", SpaView::createScene, std::nullopt, &IS_spa, {"map_name_1.png", {139, 321}}, true},
    {ScreenId::Makeup, "MakeupView", MakeupView::createScene, 2, &IS_makeup, {"map_name_2.png", {669, 448}}, true},
    {ScreenId::Dressup, "DressupView", DressupView::createScene, 3, &IS_dressup, {"map_name_3.png", {580, 768}}, true},
    {ScreenId::Photo, "Photo_View", Photo_View::createScene, 4, &IS_Photo, {"map_name_4.png", {154, 752}}, true},
    {ScreenId::Album, "AlbumView", AlbumView::createScene, std::nullopt, nullptr, {}, true},
};

// One row per screen, in the order of ScreenId, so a screen added without its row is found
// at once; the last id is the album.
constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].id != static_cast<ScreenId>(i)) return false;
    }
    return true;
}
static_assert(inIdOrder(), "screens: the rows go in the order of ScreenId, one each");
static_assert(rows[std::size(rows) - 1].id == ScreenId::Album, "screens: a ScreenId without a row");

}  // namespace

std::span<const ScreenRow> screenTable() { return rows; }
