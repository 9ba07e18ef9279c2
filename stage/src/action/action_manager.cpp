/*
 * Owns the running actions and steps them against a clock that the caller passes in. Each entry
 * pairs an action with its target and the time of its last step. While update is looping, removal
 * only empties entries and parks their actions in the graveyard; erasing and destroying wait until
 * the loop is over. An emptied entry has neither action nor target, so code that walks the list
 * has to test the action before it touches the target.
 */
#include "stage/action/action_manager.h"

#include <algorithm>

#include "stage/scene/node.h"

namespace stage {

Action* ActionManager::add(Node& target, std::unique_ptr<Action> action, double now) {
    // The raw pointer outlives the move into entries_ and is good until the action finishes or is
    // removed. Storing now makes the first step count from the moment of adding.
    Action* raw = action.get();
    raw->start(target);
    entries_.push_back({&target, std::move(action), now});
    return raw;
}

void ActionManager::removeAllFor(const Node& target) {
    for (auto& e : entries_) {
        if (e.target == &target && e.action) {
            // An action may be removing its own node: destroy it only after the step.
            e.action->cancel();
            graveyard_.push_back(std::move(e.action));
            e.target = nullptr;
        }
    }
    // During update the list must keep its length and order, because the loop there goes by index;
    // update does this tidying itself at the end.
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.action; });
        graveyard_.clear();
    }
}

std::size_t ActionManager::countFor(const Node& target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const Entry& e) { return e.target == &target && e.action; }));
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.action != nullptr; }));
}

bool ActionManager::anyRunning() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.action && e.target->isRunning(); });
}

void ActionManager::update(double now) {
    updating_ = true;
    // Actions started during this loop wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.action) continue;
        const double dt = now - e.last;
        // Stamped even when the target is not running, so a pause is not made up for: after 5 s
        // off stage the next step is still one frame long.
        e.last = now;
        if (!e.target->isRunning()) continue;
        e.action->advance(dt);
        // The step may have added entries (reallocating) or removed this one.
        Entry& after = entries_[i];
        if (after.action && after.action->done()) {
            graveyard_.push_back(std::move(after.action));
            after.target = nullptr;
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    graveyard_.clear();
}

void ActionManager::clear() {
    entries_.clear();
    graveyard_.clear();
}

}  // namespace stage
