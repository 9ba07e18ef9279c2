#pragma once

// What the benchmark programs share: the screens they measure on, a scratch folder, full
// redraws of the running scene, a console reporter that keeps each benchmark's median for a
// summary at the end, and the run with fair defaults.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "stage/director/director.h"
#include "stage/render/canvas.h"

// A screen the benchmarks measure on, in whole pixels as a benchmark's arguments carry it.
struct BenchScreen {
    int width = 0;
    int height = 0;

    [[nodiscard]] stage::Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // As benchmark names carry it: "768x1024".
    [[nodiscard]] std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The design grid, and a tall phone's screen.
inline constexpr BenchScreen BenchScreens[] = {{768, 1024}, {1080, 1920}};

// The screen size given as a benchmark's arguments `first` and `first + 1`.
inline stage::Size screenArgument(const benchmark::State& state, int first = 0) {
    return {static_cast<float>(state.range(first)), static_cast<float>(state.range(first + 1))};
}

// One kind of benchmark a program measures on each screen: its name and what it times.
struct BenchKind {
    const char* name;
    void (*body)(benchmark::State&);
};

// Registers each kind once on each screen, in milliseconds, named by `name` (of the kind and
// the screen), with the arguments `leading` and then the screen's width and height. Returns
// them for settings of their own.
inline std::vector<benchmark::internal::Benchmark*> registerOnScreens(
    std::span<const BenchKind> kinds, const std::function<std::string(const char* kind, const BenchScreen&)>& name,
    std::initializer_list<std::int64_t> leading = {}) {
    std::vector<benchmark::internal::Benchmark*> registered;
    for (const BenchScreen screen : BenchScreens) {
        std::vector<std::int64_t> args(leading);
        args.push_back(screen.width);
        args.push_back(screen.height);
        for (const BenchKind& kind : kinds) {
            registered.push_back(benchmark::RegisterBenchmark(name(kind.name, screen).c_str(), kind.body)
                                     ->Args(args)
                                     ->Unit(benchmark::kMillisecond));
        }
    }
    return registered;
}

// A folder of the program's own under the system's temporary one, named afresh each run,
// made by whoever writes there, and removed with all in it when the program ends.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view program)
        : path(std::filesystem::temp_directory_path() /
               ("makeover-" + std::string(program) + "-" + std::to_string(std::random_device{}()))) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    const std::filesystem::path path;
};

// Times full redraws of the running scene into a frame of the visible size.
inline void timeFullRedraws(benchmark::State& state) {
    const stage::Size screen = stage::director().visibleSize();
    stage::Texture frame(static_cast<int>(screen.width), static_cast<int>(screen.height));
    for (auto _ : state) {
        stage::Canvas canvas(frame);
        stage::director().drawScene(canvas, {0, 0, 0, 1});
        benchmark::DoNotOptimize(frame.pixels());
        benchmark::ClobberMemory();
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // The console's report, then the program's summary of the medians.
    void Finalize() override {
        ConsoleReporter::Finalize();
        summarize();
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (median || single) medians_.insert_or_assign(r.run_name.function_name, r);
        }
    }

protected:
    // The program's own lines, after the console's report.
    virtual void summarize() = 0;
    // The median (or only) run of the benchmark of that name; null when it did not run.
    [[nodiscard]] const Run* median(const std::string& name) const {
        auto it = medians_.find(name);
        return it == medians_.end() ? nullptr : &it->second;
    }
    // A run's real time in seconds.
    [[nodiscard]] static double seconds(const Run& r) {
        switch (r.time_unit) {
            case benchmark::kNanosecond: return r.GetAdjustedRealTime() * 1e-9;
            case benchmark::kMicrosecond: return r.GetAdjustedRealTime() * 1e-6;
            case benchmark::kMillisecond: return r.GetAdjustedRealTime() * 1e-3;
            default: return r.GetAdjustedRealTime();
        }
    }

private:
    std::map<std::string, Run> medians_;
};

// Runs the benchmarks the command line names. Unless it says otherwise, medians of 15
// repetitions, the repetitions of all benchmarks interleaved, so that a busy machine weighs
// on each alike and the ratios between them stay fair.
inline int runBenchmarks(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    std::string defaults[] = {"--benchmark_repetitions=15", "--benchmark_report_aggregates_only=true",
                              "--benchmark_enable_random_interleaving=true"};
    for (std::string& d : defaults) {
        const std::string flag = d.substr(0, d.find('='));
        bool given = false;
        for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).rfind(flag, 0) == 0;
        if (!given) args.push_back(d.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
