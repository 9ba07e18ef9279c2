/*
 * Decides when the host's next frame is due and how long it may sleep while the director is idle.
 * afterFrame() puts the pacer to sleep, wakeAt() gives the latest time to wake, and catchUp() runs
 * the frames slept through. catchUp() has to come before frameDue(), which moves next_ on and
 * would hide how long the sleep was.
 */
#include "stage/host/idle_pacer.h"

#include <algorithm>
#include <cmath>

#include "stage/director/director.h"

namespace stage {

IdlePacer::Clock::duration IdlePacer::interval(const Director& d) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(d.animationInterval()));
}

// Counts the frames up to the one that reaches the next timer, at least 1; 0 means no timer is
// set. The 1e-6 absorbs rounding, so a timer 3.0000001 frames away counts as 3, not 4.
long long IdlePacer::framesToTimer(const Director& d) {
    const double due = d.nextTimerDue();
    if (!std::isfinite(due)) return 0;
    return std::max(1LL, static_cast<long long>(std::ceil((due - d.time()) / d.animationInterval() - 1e-6)));
}

IdlePacer::Clock::time_point IdlePacer::wakeAt(const Director& d) const {
    if (!asleep_) return next_;
    const long long frames = framesToTimer(d);
    if (frames == 0) return Clock::time_point::max();
    return next_ + interval(d) * (frames - 1);
}

void IdlePacer::catchUp(Clock::time_point now, Director& d) {
    if (!asleep_) return;
    asleep_ = false;
    const long long toTimer = framesToTimer(d);
    if (toTimer == 0) {
        // Nothing waits on the clock: it may simply stand still while the host sleeps.
        next_ = std::max(next_, now);
        return;
    }
    const long long slept = now > next_ ? (now - next_) / interval(d) : 0;
    // The timer's own frame is left to frameDue(), so it runs at its proper time.
    const long long owed = std::min<long long>(slept, toTimer - 1);
    for (long long i = 0; i < owed; ++i) d.mainLoop();
    next_ += interval(d) * owed;
}

void IdlePacer::afterFrame(const Director& d) { asleep_ = d.isIdle(); }

bool IdlePacer::frameDue(Clock::time_point now, const Director& d) {
    if (now < next_) return false;
    const Clock::duration beat = interval(d);
    // More than four beats behind, the backlog is dropped instead of being run in a burst.
    next_ = now - next_ > beat * 4 ? now + beat : next_ + beat;
    return true;
}

}  // namespace stage
