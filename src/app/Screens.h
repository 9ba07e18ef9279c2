#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/scene/scene.h"

// Every screen of the game, and how each is reached: one row per screen in Screens.cpp.
// Screens ask for each other by id, so the shell knows no activity. A new activity is a
// row there and a folder of its own.
enum class ScreenId { Loading, MainMenu, Map, CharacterSelect, Spa, Makeup, Dressup, Photo, Album };

// An activity's sign on the map: its picture and its design point.
struct ActivitySign {
    const char* picture;
    stage::Vec2 place;
};

struct ScreenRow {
    ScreenId id;
    std::unique_ptr<stage::Scene> (*createScene)();
    std::optional<int> level;              // the IS_Level code that routes the loading screen to it
    std::int32_t* activityFlag = nullptr;  // an activity's flag, set by its sign on the map
    ActivitySign sign{};
};

// Straight away, or through the 1 s fade most changes go through.
enum class ScreenChange { Fade, Cut };

[[nodiscard]] std::span<const ScreenRow> screenRows();
[[nodiscard]] const ScreenRow& screenRow(ScreenId id);
// The activities in the map's order, which is also the order their flags are read in.
[[nodiscard]] std::vector<const ScreenRow*> activityRows();
// Where the loading screen goes for an IS_Level code: every code no screen has is the main menu.
[[nodiscard]] ScreenId routedScreen(int level);

// A new scene of that screen.
[[nodiscard]] std::unique_ptr<stage::Scene> createScene(ScreenId id);
void openScreen(ScreenId id, ScreenChange change = ScreenChange::Fade);
// Sets IS_Level to the screen's code and opens the loading screen, which opens that
// screen once its bar is full.
void openThroughLoading(ScreenId id, ScreenChange change = ScreenChange::Fade);
