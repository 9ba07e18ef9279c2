#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace stage {

// Work that would freeze the frame (encoding and writing a picture) runs beside it, and
// what follows from it runs on the frame again: a job runs off the frame and returns the
// step that completes it, which `collect` runs at the start of a later frame, in the order
// the jobs began. A job must not touch the scene or the director; its completion may.
//
// Natively each job has a thread of its own. Where there are no threads (the browser) a
// job runs at the first collection after the frame that began it, so that frame is shown
// first. Collected in frame order (the headless host, tests) a job is always completed at
// the frame after the one it began in, waiting for it if need be, so runs repeat exactly.
class BackgroundWork {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    BackgroundWork();
    // Waits for the jobs still running, completing none.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts a job of the given kind (which `running` asks after).
    void start(std::string kind, Job job);
    // Whether a job of this kind has begun and is not yet completed.
    [[nodiscard]] bool running(std::string_view kind) const;
    [[nodiscard]] bool idle() const { return jobs_.empty(); }
    // How many jobs have been started so far.
    [[nodiscard]] unsigned long begun() const { return begun_; }
    // Whether jobs run beside the frame (natively), not after it (the browser).
    [[nodiscard]] static bool threaded();

    // At the frame: completes the jobs that are done (in frame order: those begun before
    // the last collection, waiting for them), in the order they began.
    void collect();
    // Waits for every job and completes it (the end of a session; tests).
    void drain();
    // Waits, completing nothing, for the jobs the next collection completes in frame order
    // (or for all of them): a host that times its frames keeps out the waiting, which a
    // window, completing jobs as they finish, never does.
    void awaitDue() { await(false); }
    void awaitAll() { await(true); }

    // Natively the host completes jobs as they finish; unless told so, in frame order.
    void setFrameOrder(bool on) { frameOrder_ = on; }

private:
    struct Running;
    // Completes the jobs at the front for which `ready` holds, stopping at the first that
    // does not, so completions keep the jobs' order.
    void completeWhile(const std::function<bool(Running&)>& ready);
    void await(bool all);

    std::list<std::unique_ptr<Running>> jobs_;
    unsigned long begun_ = 0;     // jobs started so far
    unsigned long boundary_ = 0;  // jobs begun before the last collection
    bool frameOrder_ = true;
};

}  // namespace stage
