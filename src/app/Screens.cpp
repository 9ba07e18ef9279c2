/*
 * Answers questions about the screens from one constant table: how a scene is made, which screens
 * are activities and where a level code leads. A change through the loading screen leaves its
 * target in the global IS_Level, and routedScreen turns such a code back into an id. The order of
 * the rows matters, because the activities are listed in it.
 */
#include "app/Screens.h"

#include <algorithm>
#include <cassert>

#include "album/AlbumView.h"
#include "dressup/DressupView.h"
#include "makeup/MakeupView.h"
#include "photo/Photo_View.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LoadingScreen.h"
#include "shell/Map_View.h"
#include "shell/ScreenKit.h"
#include "shell/levelscreen.h"
#include "spa/SpaView.h"
#include "stage/director/director.h"

using namespace stage;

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

std::span<const ScreenRow> screenRows() { return rows; }

const ScreenRow& screenRow(ScreenId id) {
    // Every ScreenId needs a row, since the result is dereferenced right after the assert.
    const auto* row = std::find_if(std::begin(rows), std::end(rows), [id](const ScreenRow& r) { return r.id == id; });
    assert(row != std::end(rows) && "screens: a screen without a row");
    return *row;
}

std::vector<const ScreenRow*> activityRows() {
    std::vector<const ScreenRow*> activities;
    for (const ScreenRow& row : rows) {
        // What counts is that the row has a flag at all, not the flag's present value. The
        // pointers lead into the static table, so they stay valid after the vector is gone.
        if (row.activityFlag) activities.push_back(&row);
    }
    return activities;
}

ScreenId routedScreen(int level) {
    for (const ScreenRow& row : rows) {
        // A row without a level equals no number, so it can't be reached this way: 2 gives Makeup,
        // while 1 and 7 match nothing and fall through to the main menu.
        if (row.level == level) return row.id;
    }
    return ScreenId::MainMenu;
}

std::unique_ptr<Scene> createScene(ScreenId id) { return screenRow(id).createScene(); }

void openScreen(ScreenId id, ScreenChange change) {
    if (change == ScreenChange::Fade) return replaceWithFade(createScene(id));
    director().replaceScene(createScene(id));
}

void openThroughLoading(ScreenId id, ScreenChange change) {
    const ScreenRow& row = screenRow(id);
    assert(row.level && "screens: the loading screen has no way to this screen");
    // Stored before openScreen, which builds the loading scene within the call; set afterwards,
    // the code would still be the previous one during that build.
    IS_Level = *row.level;
    openScreen(ScreenId::Loading, change);
}
