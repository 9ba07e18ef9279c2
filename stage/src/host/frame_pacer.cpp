#include "stage/host/frame_pacer.h"

#include <cmath>

namespace stage {

int FramePacer::due(double now, double interval) {
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    // Display frames arrive a little early or late; a quarter of a frame's slack keeps a
    // 60 Hz display from skipping every other one, and a 120 Hz one at every other.
    const double slack = interval / 4;
    if (now + slack < next_) return 0;
    const int frames = 1 + static_cast<int>(std::floor((now + slack - next_) / interval));
    if (frames > MaxCatchUp) {
        next_ = now + interval;
        return 1;
    }
    next_ += frames * interval;
    return frames;
}

}  // namespace stage
