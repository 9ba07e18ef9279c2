#pragma once

#include <cstdint>
#include <functional>

namespace stage {

// Drawing shared among the processor's cores by rows: a large frame is cut into bands of
// rows and each band is drawn by one thread, so a draw kept to its band's rows writes
// exactly what it would have written alone. The page has no threads, and small work is
// not worth handing out: both run on the caller's thread.
class RowBands {
public:
    // Threads at most (the caller's among them): beyond a few, a frame's drawing waits on
    // memory, not on the cores.
    static constexpr int MaxThreads = 4;
    // Work on fewer pixels than this runs on the caller's thread.
    static constexpr std::int64_t MinSharedPixels = std::int64_t{1} << 18;

    // Calls `work(y0, y1)` for bands that together cover rows [top, bottom) once each, and
    // returns when all are done. `pixels`: about how many pixels the work reads or writes.
    // `work` may run on several threads at once and must not throw. Work asked for while
    // other work is shared (from inside a band, or from another thread) runs unshared.
    static void run(int top, int bottom, std::int64_t pixels, const std::function<void(int y0, int y1)>& work);

    // How many threads share the work: natively the processor's cores up to MaxThreads,
    // in the page 1. Benchmarks and tests compare counts; 1 draws on the caller's thread.
    [[nodiscard]] static int threads();
    static void setThreads(int count);
};

}  // namespace stage
