/*
 * Keeps timers, each known by its target node and key, and fires those that are due when update()
 * is called with the current time. Cancelling only marks a timer dead; update() erases the dead
 * ones at its end, so callbacks may schedule and cancel freely while it walks the list.
 */
#include "stage/time/scheduler.h"

#include <algorithm>
#include <limits>

#include "stage/action/action.h"
#include "stage/scene/node.h"

namespace stage {

Scheduler::Timer* Scheduler::find(const Node& target, std::string_view key) {
    for (auto& t : timers_) {
        if (!t.dead && t.target == &target && t.key == key) return &t;
    }
    return nullptr;
}

void Scheduler::schedule(Node& target, Callback callback, double interval, std::string key, bool once, double now) {
    if (Timer* existing = find(target, key)) {
        // Already pending: only the interval changes, the time already waited counts.
        existing->interval = interval;
        return;
    }
    timers_.push_back(
        {&target, std::move(key), std::make_shared<Callback>(std::move(callback)), interval, once, 0, now});
}

void Scheduler::unschedule(const Node& target, std::string_view key) {
    // find() skips dead entries, so the same key can be scheduled again at once, as a new timer.
    if (Timer* t = find(target, key)) t->dead = true;
}

void Scheduler::unscheduleAllFor(const Node& target) {
    for (auto& t : timers_) {
        if (t.target == &target) t.dead = true;
    }
}

bool Scheduler::isScheduled(const Node& target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->find(target, key) != nullptr;
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

double Scheduler::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& t : timers_) {
        // Timers of stopped nodes do not count; with none left the result is infinity. TimeEpsilon
        // matches the tolerance in update().
        if (!t.dead && t.target->isRunning()) due = std::min(due, t.last + t.interval - t.elapsed - TimeEpsilon);
    }
    return due;
}

void Scheduler::update(double now) {
    // Timers added while this runs are appended and wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead) continue;
        const double dt = now - timers_[i].last;
        // Moved on even for a stopped target, so the time it spends stopped is not counted when it
        // runs again.
        timers_[i].last = now;
        if (!timers_[i].target->isRunning()) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + TimeEpsilon < timers_[i].interval) continue;
        const auto elapsed = static_cast<float>(timers_[i].elapsed);
        if (timers_[i].once) {
            timers_[i].dead = true;
        } else {
            // Subtracting the interval, not resetting, keeps a repeating timer from drifting.
            timers_[i].elapsed = timers_[i].interval > 0 ? std::max(0.0, timers_[i].elapsed - timers_[i].interval) : 0;
        }
        // The callback may add timers and so move the entries; this copy keeps the running
        // function alive.
        std::shared_ptr<Callback> callback = timers_[i].callback;
        (*callback)(timers_[i].once ? elapsed : static_cast<float>(timers_[i].interval > 0 ? timers_[i].interval : dt));
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Scheduler::clear() { timers_.clear(); }

}  // namespace stage
