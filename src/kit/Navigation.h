#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Rehearsal.h"
#include "stage/base/geometry.h"
#include "stage/scene/scene.h"

// How screens reach each other: by id, through the table of screens that the game hands
// over at start (app/ScreenTable.cpp). The kit knows no screen, so screens including this
// header never reach back to the table that includes them.
enum class ScreenId { Loading, MainMenu, Map, CharacterSelect, Spa, Makeup, Dressup, Photo, Album };

// An activity's sign on the map: its picture and its design point.
struct ActivitySign {
    const char* picture;
    stage::Vec2 place;
};

struct ScreenRow {
    ScreenId id;
    const char* name;  // the class its scene holds, as the driver's "scene" lines name it
    std::unique_ptr<stage::Scene> (*createScene)();
    std::optional<int> level;              // the IS_Level code that routes the loading screen to it
    std::int32_t* activityFlag = nullptr;  // an activity's flag, set by its sign on the map
    ActivitySign sign{};
    // It can be built once beforehand, rehearsed, to list the pictures it will load: its
    // build changes nothing but its own nodes then (decodeAheadFor names what else it
    // changes, and decodes nothing for it). Rehearsed, the album has no pictures folder:
    // it lists its page, the empty album's picture and what its cards and taps show.
    bool rehearsable = false;
};

// Straight away, or through the 1 s fade most changes go through.
enum class ScreenChange { Fade, Cut };

// The rows every query below reads; the game sets them once, before any screen is made.
void useScreenTable(std::span<const ScreenRow> rows);

[[nodiscard]] std::span<const ScreenRow> screenRows();
[[nodiscard]] const ScreenRow& screenRow(ScreenId id);
// The activities in the map's order, which is also the order their flags are read in.
[[nodiscard]] std::vector<const ScreenRow*> activityRows();
// Where the loading screen goes for an IS_Level code: every code no screen has is the main menu.
[[nodiscard]] ScreenId routedScreen(int level);

// A new scene of that screen.
[[nodiscard]] std::unique_ptr<stage::Scene> createScene(ScreenId id);
void openScreen(ScreenId id, ScreenChange change = ScreenChange::Fade);
// The screen that opens next, for the game state as it is: its pictures are decoded a
// slice a frame from now on, so that opening it decodes none. Nothing for a screen that
// cannot be built beforehand.
void decodeAheadFor(ScreenId id);
// For a screen with more than one usual way on: the pictures of each, in turn, as one list.
void decodeAheadFor(std::span<const ScreenId> ids);
// decodeAheadFor(id) at the first frame of `screen`, which is being built: for a screen
// whose usual way on is known from the start (a build may be a rehearsal, which asks for
// nothing ahead itself).
void decodeAheadOnceShown(stage::Node& screen, ScreenId id);
void decodeAheadOnceShown(stage::Node& screen, std::vector<ScreenId> ids);
// The screen built once, rehearsed: the pictures it loads and what else it changed.
[[nodiscard]] Rehearsal::Outcome rehearseScreen(ScreenId id);
// Sets IS_Level to the screen's code and opens the loading screen, which opens that
// screen once its bar is full.
void openThroughLoading(ScreenId id, ScreenChange change = ScreenChange::Fade);
