#include "app/ScreenTable.h"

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
const ScreenRow rows[] = {
    {ScreenId::Loading, LoadingScreen::createScene, std::nullopt},
    {ScreenId::MainMenu, HelloWorld::createScene, std::nullopt},
    {ScreenId::Map, Map_View::createScene, 6},
    {ScreenId::CharacterSelect, levelscreen::createScene, 5},
    {ScreenId::Spa, SpaView::createScene, std::nullopt, &IS_spa, {"map_name_1.png", {139, 321}}},
    {ScreenId::Makeup, MakeupView::createScene, 2, &IS_makeup, {"map_name_2.png", {669, 448}}},
    {ScreenId::Dressup, DressupView::createScene, 3, &IS_dressup, {"map_name_3.png", {580, 768}}},
    {ScreenId::Photo, Photo_View::createScene, 4, &IS_Photo, {"map_name_4.png", {154, 752}}},
    {ScreenId::Album, AlbumView::createScene, std::nullopt},
};

}  // namespace

std::span<const ScreenRow> screenTable() { return rows; }
