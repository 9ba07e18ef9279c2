#pragma once

#include <chrono>

namespace stage {

class Director;

// When a host that waits on its own event queue (the desktop's; the browser paces by
// FramePacer) runs its frames. Frames fall due at the director's animation interval. While
// nothing runs (Director::isIdle), the frames before the next timer change nothing: the host
// sleeps through them, and when an event or the timer wakes it they are run at once, so
// game time keeps to the frame clock.
class IdlePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit IdlePacer(Clock::time_point start) : next_(start) {}

    // Runs the frames that fell due while asleep; call on waking, before handling events.
    void catchUp(Clock::time_point now, Director& d);
    // Whether a frame is due now; if so it counts as run. After a stall (a drag of the
    // window, a debugger) the beat starts again instead of racing through the missed frames.
    bool frameDue(Clock::time_point now, const Director& d);
    // Call after each frame: asleep from now on if nothing runs.
    void afterFrame(const Director& d);
    // Until when the host may wait for events; Clock::time_point::max() for no limit.
    [[nodiscard]] Clock::time_point wakeAt(const Director& d) const;
    [[nodiscard]] bool asleep() const { return asleep_; }

private:
    [[nodiscard]] static Clock::duration interval(const Director& d);
    // Frames until the next timer fires, counting the one that fires it; 0 for no timer.
    [[nodiscard]] static long long framesToTimer(const Director& d);

    Clock::time_point next_;
    bool asleep_ = false;
};

}  // namespace stage
