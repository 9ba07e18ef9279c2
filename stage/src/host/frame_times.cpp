/*
 * Turns the recorded frame timings into lines of text: a summary with counts over Budget and the
 * largest costs, then the worst frames by touch, by logic and by compose. Each figure is chosen by
 * a small cost function, so counting, finding the maximum and sorting are written once for all of
 * them.
 */
#include "stage/host/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace stage {
namespace {

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3fms", seconds * 1000);
    return text;
}

}  // namespace

std::vector<std::string> FrameTimes::report(std::size_t worst) const {
    using Timing = ScriptPlayer::FrameTiming;
    // A frame that takes exactly Budget is not counted as over.
    const auto over = [this](auto cost) {
        return std::count_if(frames_.begin(), frames_.end(), [&](const Timing& t) { return cost(t) > Budget; });
    };
    const auto touch = [](const Timing& t) { return t.touch; };
    const auto logic = [](const Timing& t) { return t.logic; };
    const auto compose = [](const Timing& t) { return t.compose; };
    // A frame can be over as a whole with no part over: parts of 6 ms each make 18, too much for a
    // budget of 16.
    const auto whole = [](const Timing& t) { return t.touch + t.logic + t.compose; };
    const auto max = [this](auto cost) {
        // With no frames recorded the maximum prints as 0.000ms.
        double most = 0;
        for (const Timing& t : frames_) most = std::max(most, cost(t));
        return most;
    };
    std::vector<std::string> lines;
    lines.push_back("frame-times count=" + std::to_string(frames_.size()) +
                    " touch-over=" + std::to_string(over(touch)) + " logic-over=" + std::to_string(over(logic)) +
                    " compose-over=" + std::to_string(over(compose)) + " frame-over=" + std::to_string(over(whole)) +
                    " touch-max=" + milliseconds(max(touch)) + " logic-max=" + milliseconds(max(logic)) +
                    " compose-max=" + milliseconds(max(compose)));
    const auto listWorst = [&](const char* kind, auto cost) {
        // Pointers are sorted, so frames_ keeps the run's order for the next list. A frame may
        // appear in more than one list.
        std::vector<const Timing*> order;
        for (const Timing& t : frames_) order.push_back(&t);
        // Asking for more frames than were recorded lists them all; asking for 0 leaves the
        // summary alone.
        const std::size_t n = std::min(worst, order.size());
        // Ties keep the run's order, so the list is the same for the same figures.
        std::stable_sort(order.begin(), order.end(),
                         [&](const Timing* a, const Timing* b) { return cost(*a) > cost(*b); });
        for (std::size_t i = 0; i < n; ++i) {
            const Timing& t = *order[i];
            char at[32];
            std::snprintf(at, sizeof at, "%.3f", t.seconds);
            lines.push_back(std::string("frame-time worst=") + kind + " frame=" + std::to_string(t.frame) +
                            " at=" + at + " touch=" + milliseconds(t.touch) + " logic=" + milliseconds(t.logic) +
                            " compose=" + milliseconds(t.compose) + " scene=" + (t.scene.empty() ? "-" : t.scene));
        }
    };
    listWorst("touch", touch);
    listWorst("logic", logic);
    listWorst("compose", compose);
    return lines;
}

}  // namespace stage
