/*
 * Finds screens in one table of rows and opens them, either directly or by way of the loading
 * screen with a routing code left in IS_Level. It also prepares screens: decodeAheadFor() builds
 * each rehearsable one once, gathers the pictures that build asked for and hands them to the
 * texture cache as a single list. useScreenTable() has to come before every lookup.
 */
#include "kit/Navigation.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/texture_cache.h"

using namespace stage;

namespace {

// A view, not a copy: the rows must outlive every later lookup, and so must the row references and
// pointers given out from it.
std::span<const ScreenRow> table;

}  // namespace

void useScreenTable(std::span<const ScreenRow> rows) { table = rows; }

std::span<const ScreenRow> screenRows() {
    assert(!table.empty() && "screens: no table of screens yet (useScreenTable)");
    return table;
}

const ScreenRow& screenRow(ScreenId id) {
    const auto rows = screenRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const ScreenRow& r) { return r.id == id; });
    assert(row != rows.end() && "screens: a screen without a row");
    return *row;
}

std::vector<const ScreenRow*> activityRows() {
    std::vector<const ScreenRow*> activities;
    for (const ScreenRow& row : screenRows()) {
        // Tests whether the row has a flag at all, not the flag's value, so activities whose flag
        // is 0 are listed too.
        if (row.activityFlag) activities.push_back(&row);
    }
    return activities;
}

ScreenId routedScreen(int level) {
    for (const ScreenRow& row : screenRows()) {
        // An empty level equals no number, so a row without a code is never chosen here. If two
        // rows shared a code, the first would win.
        if (row.level == level) return row.id;
    }
    return ScreenId::MainMenu;
}

std::unique_ptr<Scene> createScene(ScreenId id) { return screenRow(id).createScene(); }

void openScreen(ScreenId id, ScreenChange change) {
    if (change == ScreenChange::Fade) return replaceWithFade(createScene(id));
    director().replaceScene(createScene(id));
}

Rehearsal::Outcome rehearseScreen(ScreenId id) {
    // The scene is dropped as soon as it is built, so only the build itself is rehearsed; nothing
    // is shown.
    return Rehearsal::rehearse([id] { (void)createScene(id); }, describeGameState);
}

void decodeAheadFor(ScreenId id) { decodeAheadFor(std::span(&id, 1)); }

void decodeAheadFor(std::span<const ScreenId> ids) {
    std::vector<std::string> pictures;
    for (const ScreenId id : ids) {
        const ScreenRow& row = screenRow(id);
        if (!row.rehearsable) continue;
        // Going on would start a rehearsal inside a rehearsal. The request is noted as a breach
        // instead, and the whole call ends without decoding anything, including pictures gathered
        // from earlier ids.
        if (Rehearsal::running()) return Rehearsal::breach(std::string("asked for ") + row.name + "'s pictures ahead");
        Rehearsal::Outcome rehearsed = rehearseScreen(id);
        for (const std::string& breach : rehearsed.breaches) {
            log("screens: building %s beforehand changed %s", row.name, breach.c_str());
        }
        assert(rehearsed.breaches.empty() && "screens: a row marked rehearsable whose build reaches beyond its nodes");
        // Where asserts are compiled out, a screen with breaches adds no pictures and the
        // remaining ids still get their turn.
        if (!rehearsed.breaches.empty()) continue;
        std::move(rehearsed.pictures.begin(), rehearsed.pictures.end(), std::back_inserter(pictures));
    }
    director().textureCache().decodeAhead(std::move(pictures));
}

void decodeAheadOnceShown(Node& screen, ScreenId id) { decodeAheadOnceShown(screen, std::vector<ScreenId>{id}); }

void decodeAheadOnceShown(Node& screen, std::vector<ScreenId> ids) {
    // The list is moved into the callback, which runs after this function has returned.
    screen.scheduleOnce([ids = std::move(ids)](float) { decodeAheadFor(ids); }, 0, "decodeAhead");
}

void openThroughLoading(ScreenId id, ScreenChange change) {
    const ScreenRow& row = screenRow(id);
    assert(row.level && "screens: the loading screen has no way to this screen");
    IS_Level = *row.level;
    openScreen(ScreenId::Loading, change);
}
