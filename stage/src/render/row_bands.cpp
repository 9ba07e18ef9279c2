#include "stage/render/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define STAGE_NO_THREADS 1
#endif

namespace stage {
namespace {

// Bands per thread: a band whose draws cost more than the others' is evened out by the
// threads taking the next band as they finish one.
constexpr int BandsPerThread = 4;
constexpr int MinBandRows = 8;

#ifndef STAGE_NO_THREADS

// Threads that wait for a task, take its bands one at a time beside the caller, and wait again.
class Crew {
public:
    explicit Crew(int threads) {
        for (int i = 1; i < threads; ++i) helpers_.emplace_back([this] { help(); });
    }
    ~Crew() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : helpers_) t.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    [[nodiscard]] int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    void run(int top, int bottom, const std::function<void(int, int)>& work) {
        const int rows = bottom - top;
        const Task task{&work, top, rows, std::clamp(rows / MinBandRows, 1, threads() * BandsPerThread)};
        {
            const std::lock_guard lock(mutex_);
            task_ = task;
            next_.store(0, std::memory_order_relaxed);
            ++round_;
        }
        wake_.notify_all();
        takeBands(task);
        // Every helper that took this task is done with it before it goes.
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        task_ = {};
    }

private:
    struct Task {
        const std::function<void(int, int)>* work = nullptr;
        int top = 0, rows = 0, bands = 0;
    };

    void help() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            const Task task = task_;  // none once its caller has returned
            ++busy_;
            lock.unlock();
            takeBands(task);
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    // Bands are numbered and whoever is free takes the next; band b starts at row
    // b * rows / bands, so the bands are as even as whole rows allow.
    void takeBands(const Task& task) {
        if (!task.work) return;
        const auto at = [&](int band) {
            return task.top + static_cast<int>(std::int64_t{band} * task.rows / task.bands);
        };
        for (int b; (b = next_.fetch_add(1, std::memory_order_relaxed)) < task.bands;) (*task.work)(at(b), at(b + 1));
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> helpers_;
    Task task_;
    std::atomic<int> next_{0};
    int busy_ = 0;  // helpers inside a task
    std::uint64_t round_ = 0;
    bool stopping_ = false;
};

int coresToUse() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, RowBands::MaxThreads); }

// Made when first needed, so a program that draws nothing large starts no threads.
struct Shared {
    int threads = coresToUse();
    std::unique_ptr<Crew> crew;
    Crew& get() {
        if (!crew || crew->threads() != threads) {
            crew.reset();
            crew = std::make_unique<Crew>(threads);
        }
        return *crew;
    }
};

Shared& shared() {
    static Shared instance;
    return instance;
}

#endif

}  // namespace

void RowBands::run(int top, int bottom, std::int64_t pixels, const std::function<void(int, int)>& work) {
    if (bottom <= top) return;
#ifndef STAGE_NO_THREADS
    // The crew serves one task at a time: work asked for meanwhile, from inside a band or
    // from another thread, runs on its caller's thread.
    static std::atomic<bool> sharing{false};
    if (pixels >= MinSharedPixels && threads() > 1 && bottom - top >= 2 * MinBandRows && !sharing.exchange(true)) {
        shared().get().run(top, bottom, work);
        sharing.store(false);
        return;
    }
#endif
    (void)pixels;
    work(top, bottom);
}

int RowBands::threads() {
#ifdef STAGE_NO_THREADS
    return 1;
#else
    return shared().threads;
#endif
}

void RowBands::setThreads(int count) {
#ifdef STAGE_NO_THREADS
    (void)count;
#else
    shared().threads = std::clamp(count, 1, MaxThreads);
#endif
}

}  // namespace stage
