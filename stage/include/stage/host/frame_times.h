#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stage/host/script_player.h"

namespace stage {

// The frames a run has timed, and what the driver's --frame-times prints of them: how many
// went over a 1/60 s frame, and the worst, each with its screen.
class FrameTimes {
public:
    static constexpr double Budget = 1.0 / 60;

    void add(const ScriptPlayer::FrameTiming& timing) { frames_.push_back(timing); }
    // "frame-times count=N touch-over=K logic-over=K compose-over=K frame-over=K
    // touch-max=Xms logic-max=Xms compose-max=Xms" (frame: the three together), then
    // "frame-time worst=touch frame=F at=S touch=Xms logic=Xms compose=Xms scene=NAME" for
    // the `worst` frames of the longest touch, longest first, and as many "worst=logic"
    // and "worst=compose" lines.
    [[nodiscard]] std::vector<std::string> report(std::size_t worst) const;

private:
    std::vector<ScriptPlayer::FrameTiming> frames_;
};

}  // namespace stage
