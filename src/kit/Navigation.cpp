#include "kit/Navigation.h"

#include <algorithm>
#include <cassert>

#include "kit/GameState.h"
#include "kit/ScreenKit.h"
#include "platform/Rehearsal.h"
#include "stage/director/director.h"
#include "stage/render/texture_cache.h"

using namespace stage;

namespace {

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
        if (row.activityFlag) activities.push_back(&row);
    }
    return activities;
}

ScreenId routedScreen(int level) {
    for (const ScreenRow& row : screenRows()) {
        if (row.level == level) return row.id;
    }
    return ScreenId::MainMenu;
}

std::unique_ptr<Scene> createScene(ScreenId id) { return screenRow(id).createScene(); }

void openScreen(ScreenId id, ScreenChange change) {
    if (change == ScreenChange::Fade) return replaceWithFade(createScene(id));
    director().replaceScene(createScene(id));
}

void decodeAheadFor(ScreenId id) {
    if (!screenRow(id).rehearsable) return;
    TextureCache& cache = director().textureCache();
    std::vector<std::string> pictures;
    {
        const Rehearsal quiet;
        TextureCache::Listing listing(cache);
        (void)createScene(id);
        pictures = std::move(listing).names();
    }
    cache.decodeAhead(std::move(pictures));
}

void openThroughLoading(ScreenId id, ScreenChange change) {
    const ScreenRow& row = screenRow(id);
    assert(row.level && "screens: the loading screen has no way to this screen");
    IS_Level = *row.level;
    openScreen(ScreenId::Loading, change);
}
