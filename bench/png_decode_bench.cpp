// Decoding PNGs as the game does: every picture of the resource folder whole (many stored
// cropped on their page), at once and a slice of rows at a time as the page decodes ahead;
// and a kept picture of the screen read into an album card and into the large view, at once
// and in slices. Prints the medians in milliseconds at the end.
//
//   png_decode_bench [Google Benchmark flags]   (default: 15 interleaved repetitions, medians)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "bench_support.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/fitted_png.h"
#include "stage/render/png.h"

namespace {

using namespace stage;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// The resource folder's pictures, read once.
const std::vector<Bytes>& resourcePictures() {
    static const std::vector<Bytes> pictures = [] {
        std::vector<Bytes> read;
        for (const auto& entry : fs::directory_iterator(MAKEOVER_RESOURCE_DIR)) {
            if (entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            read.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (read.empty()) {
            std::fprintf(stderr, "no pictures in %s\n", MAKEOVER_RESOURCE_DIR);
            std::exit(1);
        }
        return read;
    }();
    return pictures;
}

void fail(benchmark::State& state, const std::variant<Texture, std::string>& result) {
    if (const auto* reason = std::get_if<std::string>(&result)) state.SkipWithError(reason->c_str());
}

// Every resource at once (slice 0) or `slice` pixels of rows a step, as decoding ahead does.
void resources(benchmark::State& state) {
    const auto pixels = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        for (const Bytes& png : resourcePictures()) {
            if (pixels == 0) {
                auto result = decodePngBytes(png.data(), png.size());
                fail(state, result);
                benchmark::DoNotOptimize(result);
                continue;
            }
            PngRows rows(png.data(), png.size());
            while (!rows.decode(rowsWithin(pixels, rows.width(), rows.rowsLeft()))) {}
            auto result = rows.take();
            fail(state, result);
            benchmark::DoNotOptimize(result);
        }
    }
}

// A kept picture of a tall phone's screen: soft bands and some noise, as a made-up face is
// neither flat nor random, so that the file costs about what a player's does.
const fs::path& keptPicture() {
    static ScratchFolder folder("png-decode-bench");
    static const fs::path file = [] {
        fs::create_directories(folder.path);
        const BenchScreen screen = BenchScreens[1];
        Texture picture(screen.width, screen.height);
        std::uint32_t noise = 1;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                noise = noise * 1664525u + 1013904223u;
                const std::uint32_t r = (x / 4 + (noise >> 29)) & 0xff, g = (y / 8 + (noise >> 30)) & 0xff,
                                    b = ((x + y) / 16) & 0xff;
                picture.pixels()[static_cast<std::size_t>(y) * screen.width + x] = 0xff000000u | r << 16 | g << 8 | b;
            }
        }
        const fs::path kept = folder.path / "kept.png";
        if (const std::string failure = writeNewPng(picture, kept); !failure.empty()) {
            std::fprintf(stderr, "cannot write %s: %s\n", kept.c_str(), failure.c_str());
            std::exit(1);
        }
        return kept;
    }();
    return file;
}

// The kept picture read into a box of range(0) × range(1), at once (slice 0) or `slice`
// pixels of rows a step, as the page reads the album.
void fitted(benchmark::State& state) {
    const Size box{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    const auto pixels = static_cast<std::size_t>(state.range(2));
    for (auto _ : state) {
        std::FILE* in = std::fopen(keptPicture().c_str(), "rb");
        if (!in) {
            state.SkipWithError("cannot open the kept picture");
            return;
        }
        std::variant<Texture, std::string> result;
        if (pixels == 0) {
            result = readFittedPng(in, box);
        } else {
            FittedPngRows rows(in, box);
            while (!rows.decode(rowsWithin(pixels, rows.width(), rows.rowsLeft()))) {}
            result = rows.take();
        }
        std::fclose(in);
        fail(state, result);
        benchmark::DoNotOptimize(result);
    }
}

constexpr auto Slice = static_cast<std::int64_t>(Director::AheadPixelsPerFrame);

class SummaryReporter : public MedianReporter {
    void summarize() override {
        std::printf("\nmedians\n");
        for (const char* name : {"resources/whole", "resources/slices", "fitted/card/whole", "fitted/card/slices",
                                 "fitted/view/whole", "fitted/view/slices"}) {
            if (const Run* r = median(name)) std::printf("  %-20s %8.2f ms\n", name, seconds(*r) * 1e3);
        }
    }
};

}  // namespace

BENCHMARK(resources)->Name("resources/whole")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(resources)->Name("resources/slices")->Arg(Slice)->Unit(benchmark::kMillisecond);
BENCHMARK(fitted)->Name("fitted/card/whole")->Args({180, 240, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(fitted)->Name("fitted/card/slices")->Args({180, 240, Slice})->Unit(benchmark::kMillisecond);
BENCHMARK(fitted)->Name("fitted/view/whole")->Args({720, 1280, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(fitted)->Name("fitted/view/slices")->Args({720, 1280, Slice})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    stage::setLogSink({});
    stage::setTraceSink({});
    SummaryReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
