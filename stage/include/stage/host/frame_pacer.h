#pragma once

namespace stage {

// Turns a wall clock into whole game frames of one interval, for hosts whose loop is
// driven from outside (the browser's animation frames come at the display's rate, which
// need not be 60 Hz). After a stall longer than a few frames (a hidden page, a debugger)
// it picks up the beat again instead of racing through the missed frames.
class FramePacer {
public:
    static constexpr int MaxCatchUp = 4;

    // How many frames to run at `now` (seconds, any origin, never going back).
    [[nodiscard]] int due(double now, double interval);

private:
    bool started_ = false;
    double next_ = 0;
};

}  // namespace stage
