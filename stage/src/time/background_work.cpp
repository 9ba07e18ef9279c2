#include "stage/time/background_work.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "stage/base/log.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define STAGE_NO_THREADS 1
#endif

namespace stage {

namespace {

// A job that fails completes by saying so, on the frame, where logging is safe.
BackgroundWork::Completion runSafely(const BackgroundWork::Job& job) {
    try {
        return job();
    } catch (const std::exception& e) {
        return [what = std::string(e.what())] { log("work: a background job failed: %s", what.c_str()); };
    }
}

}  // namespace

struct BackgroundWork::Running {
    std::string kind;
    unsigned long number;
    Job job;
    Completion completion;
#ifndef STAGE_NO_THREADS
    std::atomic<bool> done{false};
    std::thread thread;
#endif

    // The job's completion, once it has run to its end.
    Completion finish() {
#ifdef STAGE_NO_THREADS
        completion = runSafely(job);
#else
        if (thread.joinable()) thread.join();
#endif
        return std::move(completion);
    }
};

BackgroundWork::BackgroundWork() = default;

bool BackgroundWork::threaded() {
#ifdef STAGE_NO_THREADS
    return false;
#else
    return true;
#endif
}

BackgroundWork::~BackgroundWork() {
    // What the jobs would complete has gone with their owner: they are waited for, no more.
#ifndef STAGE_NO_THREADS
    for (const auto& job : jobs_) {
        if (job->thread.joinable()) job->thread.join();
    }
#endif
}

void BackgroundWork::start(std::string kind, Job job) {
    auto& running = *jobs_.emplace_back(std::make_unique<Running>());
    running.kind = std::move(kind);
    running.number = begun_++;
    running.job = std::move(job);
#ifndef STAGE_NO_THREADS
    running.thread = std::thread([&running] {
        running.completion = runSafely(running.job);
        running.done.store(true, std::memory_order_release);
    });
#endif
}

bool BackgroundWork::running(std::string_view kind) const {
    for (const auto& job : jobs_) {
        if (job->kind == kind) return true;
    }
    return false;
}

void BackgroundWork::completeWhile(const std::function<bool(Running&)>& ready) {
    // Completions may start new jobs, which go to the back and wait for a later frame.
    while (!jobs_.empty() && ready(*jobs_.front())) {
        std::unique_ptr<Running> job = std::move(jobs_.front());
        jobs_.pop_front();
        if (Completion completion = job->finish()) completion();
    }
}

void BackgroundWork::collect() {
    const unsigned long boundary = boundary_;
    boundary_ = begun_;
#ifdef STAGE_NO_THREADS
    const bool frameOrder = true;
#else
    const bool frameOrder = frameOrder_;
#endif
    if (frameOrder) {
        completeWhile([boundary](Running& job) { return job.number < boundary; });
    } else {
#ifndef STAGE_NO_THREADS
        completeWhile([](Running& job) { return job.done.load(std::memory_order_acquire); });
#endif
    }
}

void BackgroundWork::await([[maybe_unused]] bool all) {
#ifndef STAGE_NO_THREADS
    if (!all && !frameOrder_) return;
    for (const auto& job : jobs_) {
        if (!all && job->number >= boundary_) break;
        if (job->thread.joinable()) job->thread.join();
    }
#endif
}

void BackgroundWork::drain() {
    while (!jobs_.empty()) completeWhile([](Running&) { return true; });
    boundary_ = begun_;
}

}  // namespace stage
