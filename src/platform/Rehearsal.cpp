/*
 * Runs a screen build with its outside effects muted and reports the pictures it asked for and the
 * changes it left behind. rehearse takes a snapshot, swaps out the trace sink and the pictures
 * folder, runs the build, puts both back and compares a second snapshot. While current is set,
 * running() answers true and breach adds to that outcome.
 */
#include "platform/Rehearsal.h"

#include <filesystem>
#include <utility>

#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/texture_cache.h"
#include "stage/time/background_work.h"

using namespace stage;

namespace {

// What a build could change beyond its own nodes, as the director shows it.
struct Reach {
    std::string state;
    unsigned long scenesAsked;
    unsigned long workBegun;
    std::size_t timers, actions;

    static Reach now(const std::function<std::string()>& state) {
        Director& d = director();
        return {state ? state() : std::string(), d.scenesAsked(), d.backgroundWork().begun(), d.scheduler().size(),
                d.actionManager().size()};
    }
};

}  // namespace

Rehearsal::Outcome Rehearsal::rehearse(const std::function<void()>& build, const std::function<std::string()>& state) {
    Outcome outcome;
    if (current) {
        // The breach goes to the outer rehearsal's outcome, as current still points there; the
        // inner caller gets an empty one and its build never runs.
        breach("a rehearsal inside a rehearsal");
        return outcome;
    }
    Director& d = director();
    const Reach before = Reach::now(state);
    LineSink trace = setTraceSink([](std::string_view) {});
    std::filesystem::path pictures = d.picturesFolder();
    d.setPicturesFolder({});
    current = &outcome;
    {
        // The block ends the listing before the folder and the sink are put back.
        TextureCache::Listing listing(d.textureCache());
        build();
        outcome.pictures = std::move(listing).names();
    }
    // outcome is a local, so the pointer must be cleared before it is returned.
    current = nullptr;
    d.setPicturesFolder(std::move(pictures));
    setTraceSink(std::move(trace));

    const Reach after = Reach::now(state);
    if (after.state != before.state) outcome.breaches.push_back("the game state (" + after.state + ")");
    if (after.scenesAsked != before.scenesAsked) outcome.breaches.emplace_back("a scene change");
    if (after.workBegun != before.workBegun) outcome.breaches.emplace_back("background work");
    if (after.timers != before.timers) outcome.breaches.emplace_back("a timer outliving the build");
    if (after.actions != before.actions) outcome.breaches.emplace_back("an action outliving the build");
    return outcome;
}

void Rehearsal::breach(std::string what) {
    if (current) {
        current->breaches.push_back(std::move(what));
    } else {
        stage::log("rehearsal: %s, with no rehearsal running", what.c_str());
    }
}
