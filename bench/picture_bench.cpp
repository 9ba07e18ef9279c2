// What keeping a picture of the look costs, beside one full redraw of the same screen (the
// photo studio at 768 × 1024 and 1080 × 1920): the frame drawn without the buttons, the PNG
// written, and what the album does for each kept picture (read it, make its thumbnail).
// Prints the medians and each as a ratio of the frame.
//
//   picture_bench [Google Benchmark flags]   (default: 15 interleaved repetitions, medians)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "album/Thumbnail.h"
#include "bench_support.h"
#include "game_launch.h"
#include "photo/Photo_View.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/png.h"
#include "stage/render/texture_cache.h"

namespace {

using namespace stage;

const ScratchFolder scratch("picture-bench");
const std::filesystem::path& folder = scratch.path;

// The photo studio with its third backdrop; returns the nodes a picture leaves out.
std::vector<Node*> openStudio(Size screen) {
    launchGame(screen);
    director().setPicturesFolder(folder);
    director().replaceScene(Photo_View::createScene());
    for (int i = 0; i < 120; ++i) director().mainLoop();
    std::vector<Node*> controls;
    for (const auto& child : director().runningScene()->children().front()->children()) {
        const std::string& name = child->name();
        if (name.ends_with("Button") || name.ends_with("List") || name.starts_with("tools[") || name == "panelSprite") {
            controls.push_back(child.get());
        }
    }
    return controls;
}

void frame(benchmark::State& state) {
    openStudio(screenArgument(state));
    timeFullRedraws(state);
    director().reset();
}

void withoutButtons(benchmark::State& state) {
    const std::vector<Node*> controls = openStudio(screenArgument(state));
    for (auto _ : state) benchmark::DoNotOptimize(director().snapshot(controls));
    director().reset();
}

// A new name every time, across repetitions too: a PNG is written only into a new file.
std::filesystem::path newFile() {
    static int n = 0;
    return folder / ("picture-" + std::to_string(++n) + ".png");
}

void written(benchmark::State& state) {
    std::filesystem::create_directories(folder);
    const Texture picture = director().snapshot(openStudio(screenArgument(state)));
    for (auto _ : state) {
        const std::string failure = writeNewPng(picture, newFile());
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    director().reset();
}

// What the album does for a card: the picture read as every picture is, then its thumbnail.
void albumCard(benchmark::State& state) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path card = newFile();
    if (const std::string failure = writeNewPng(director().snapshot(openStudio(screenArgument(state))), card);
        !failure.empty()) {
        state.SkipWithError(failure.c_str());
    }
    FileLocator files(folder);
    for (auto _ : state) {
        TextureCache reader(files);
        reader.showOn(screenArgument(state));
        const auto read = reader.load(card.filename().string());
        const auto thumbnail =
            fittedCopy(*read, {static_cast<float>(read->width() / 4), static_cast<float>(read->height() / 4)});
        benchmark::DoNotOptimize(thumbnail->pixels());
    }
    director().reset();
}

const BenchKind Kinds[] = {
    {"frame", frame}, {"without buttons", withoutButtons}, {"PNG written", written}, {"album card", albumCard}};

const bool registered = [] {
    registerOnScreens(
        Kinds, [](const char* kind, const BenchScreen& screen) { return std::string(kind) + "/" + screen.name(); });
    return true;
}();

class SummaryReporter : public MedianReporter {
protected:
    void summarize() override {
        std::printf("\nkeeping a picture of the photo studio: medians, and each / one full redraw\n");
        for (const BenchScreen screen : BenchScreens) {
            const std::string size = screen.name();
            const Run* base = median("frame/" + size);
            if (!base) continue;
            std::printf("  %-9s", size.c_str());
            for (const BenchKind& kind : Kinds) {
                if (const Run* r = median(std::string(kind.name) + "/" + size)) {
                    std::printf("   %s %.1f ms (%.1f)", kind.name, seconds(*r) * 1e3, seconds(*r) / seconds(*base));
                }
            }
            std::printf("\n");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    stage::setLogSink({});
    stage::setTraceSink({});
    SummaryReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}
