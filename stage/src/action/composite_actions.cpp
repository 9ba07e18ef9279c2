/*
 * Combines actions into one: steps in order, parts side by side, an endless loop and an easing
 * curve. Time flows down through advance(), which returns what the child did not use, so the next
 * step or round starts within the same frame. An ease instead drives its child through update()
 * with a reshaped progress. Cancelling a composite cancels its children too.
 */
#include <algorithm>
#include <cassert>
#include <numeric>

#include "stage/action/actions.h"

namespace stage {
namespace {

double totalDuration(const std::vector<TimedPtr>& steps) {
    return std::accumulate(steps.begin(), steps.end(), 0.0,
                           [](double sum, const TimedPtr& s) { return sum + s->duration(); });
}

double longestDuration(const std::vector<TimedPtr>& parts) {
    double longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}

}  // namespace

// The base is initialised before steps_, so the durations are summed before the vector is moved
// from.
Sequence::Sequence(std::vector<TimedPtr> steps) : TimedAction(totalDuration(steps)), steps_(std::move(steps)) {
    assert(!steps_.empty() && "sequence: no steps");
}

void Sequence::start(Node& target) {
    TimedAction::start(target);
    index_ = 0;
    steps_[0]->start(target);
}

double Sequence::advance(double dt) {
    while (index_ < steps_.size()) {
        dt = steps_[index_]->advance(dt);
        // A step may cancel this sequence while it runs, so that is checked before moving on to
        // the next one.
        if (cancelled() || !steps_[index_]->done()) return 0;
        if (++index_ < steps_.size()) steps_[index_]->start(*target());
    }
    return dt;
}

void Sequence::cancel() {
    TimedAction::cancel();
    for (auto& s : steps_) s->cancel();
}

void Sequence::update(float progress) {
    // Only reached when an ease drives the sequence: run forward to that point in time.
    double passed = 0;
    for (std::size_t i = 0; i < index_; ++i) passed += steps_[i]->duration();
    const double wanted = static_cast<double>(progress) * duration();
    if (wanted > passed && index_ < steps_.size()) advance(wanted - passed);
}

Spawn::Spawn(std::vector<TimedPtr> parts) : TimedAction(longestDuration(parts)), parts_(std::move(parts)) {
    assert(!parts_.empty() && "spawn: no parts");
}

void Spawn::start(Node& target) {
    TimedAction::start(target);
    for (auto& p : parts_) p->start(target);
}

// The time left over is that of the part that finished last: parts leaving 0.05 and 0.02 give
// 0.02.
double Spawn::advance(double dt) {
    double spare = dt;
    for (auto& p : parts_) {
        if (cancelled()) return 0;
        spare = std::min(spare, p->advance(dt));
    }
    return done() ? spare : 0;
}

bool Spawn::done() const {
    return std::all_of(parts_.begin(), parts_.end(), [](const TimedPtr& p) { return p->done(); });
}

void Spawn::cancel() {
    TimedAction::cancel();
    for (auto& p : parts_) p->cancel();
}

void Spawn::update(float progress) {
    for (auto& p : parts_) p->update(progress);
}

void RepeatForever::start(Node& target) {
    Action::start(target);
    inner_->start(target);
}

// With a round of 0.3 s, a frame of 1 s restarts the inner action three times and leaves it 0.1 s
// into its fourth round. No time is ever handed back, as the loop has no end.
double RepeatForever::advance(double dt) {
    dt = inner_->advance(dt);
    // A loop of zero length would spin: it restarts at most once per frame.
    for (int restarts = 0; !cancelled() && inner_->done() && restarts < 1000; ++restarts) {
        inner_->start(*target());
        if (inner_->duration() <= 0) break;
        dt = inner_->advance(dt);
    }
    return 0;
}

void RepeatForever::cancel() {
    Action::cancel();
    inner_->cancel();
}

EaseBackOut::EaseBackOut(TimedPtr inner) : TimedAction(inner->duration()), inner_(std::move(inner)) {}

void EaseBackOut::start(Node& target) {
    TimedAction::start(target);
    inner_->start(target);
}

void EaseBackOut::cancel() {
    TimedAction::cancel();
    inner_->cancel();
}

void EaseBackOut::update(float progress) {
    constexpr float overshoot = 1.70158f;
    // Progress 0 gives 0 and 0.5 gives about 1.09, so the inner action passes its goal and then
    // returns to it, ending on exactly 1.
    const float u = progress - 1;
    inner_->update(progress >= 1 ? 1 : u * u * ((overshoot + 1) * u + overshoot) + 1);
}

}  // namespace stage
