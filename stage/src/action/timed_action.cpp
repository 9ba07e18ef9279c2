/*
 * Turns elapsed time into progress for update, ending on exactly 1 and handing unused time back to
 * the caller.
 */
#include "stage/action/action.h"

#include <algorithm>

namespace stage {

void TimedAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double TimedAction::advance(double dt) {
    if (done_) return dt;
    if (cancelled()) return 0;
    elapsed_ += dt;
    // A zero duration finishes here, so the division below never sees it.
    if (elapsed_ + TimeEpsilon >= duration_) {
        done_ = true;
        update(1);
        // Finishing within the epsilon, slightly early, would otherwise give a negative leftover.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace stage
