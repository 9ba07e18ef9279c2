// What opening the album costs with 30 and with 300 kept pictures of the photo studio (at
// 768 × 1024 and 1080 × 1920): the album built and its frames run until it reads no more,
// beside what opening cost when the album read every picture in the folder (each read as
// the album reads it and fitted to a card, a frame each), and the thumbnails each then holds
// ("held MB"). Prints the medians and the ratios. Then an album of 5,000 small pictures beside
// one of 5,000 empty files, which the album cannot read and drops.
//
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "album/AlbumFolder.h"
#include "album/AlbumView.h"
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
namespace fs = std::filesystem;

const ScratchFolder scratch("album-bench");

// A folder of `count` pictures of the photo studio at the screen's size, as the camera
// names them; made once for each count and size.
fs::path albumFolder(int count, Size screen) {
    const fs::path folder =
        scratch.path / (std::to_string(count) + "-" + std::to_string(static_cast<int>(screen.width)));
    if (fs::exists(folder)) return folder;
    launchGame(screen);
    director().replaceScene(Photo_View::createScene());
    for (int i = 0; i < 120; ++i) director().mainLoop();
    fs::create_directories(folder);
    const fs::path first = folder / "makeover-20000101-000000-1.png";
    if (const std::string failure = writeNewPng(director().snapshot(), first); !failure.empty()) {
        std::fprintf(stderr, "album_bench: %s\n", failure.c_str());
    }
    for (int n = 2; n <= count; ++n)
        fs::copy_file(first, folder / ("makeover-20000101-000000-" + std::to_string(n) + ".png"));
    director().reset();
    return folder;
}

// The bytes of the pictures on the album's cards.
double heldBytes(const AlbumView& album) {
    double bytes = 0;
    for (const ui::Button* card : album.pictureCards) {
        for (const auto& child : card->children()) {
            if (const auto* picture = dynamic_cast<const Sprite*>(child.get())) {
                const Texture::Area& kept = picture->texture().trim();
                bytes += 4.0 * kept.width * kept.height;
            }
        }
    }
    return bytes;
}

// The album on `folder` built and run frame by frame until it reads no more pictures, each
// time; the bytes its cards then held.
double albumOpenedOn(benchmark::State& state, const fs::path& folder, Size screen) {
    launchGame(screen);
    director().setPicturesFolder(folder);
    double held = 0;
    for (auto _ : state) {
        director().replaceScene(AlbumView::createScene());
        director().mainLoop();
        auto& album = dynamic_cast<AlbumView&>(*director().runningScene()->children().front());
        while (album.isScheduled("readNextCard")) director().mainLoop();
        state.PauseTiming();
        held = heldBytes(album);
        director().replaceScene(Scene::create());
        director().mainLoop();
        state.ResumeTiming();
    }
    director().reset();
    return held;
}

void albumOpened(benchmark::State& state) {
    const Size screen = screenArgument(state, 1);
    state.counters["held MB"] =
        albumOpenedOn(state, albumFolder(static_cast<int>(state.range(0)), screen), screen) / 1e6;
}

// Every picture in the folder read and fitted to a card, a frame each, every thumbnail kept.
void everyPictureRead(benchmark::State& state) {
    const Size screen = screenArgument(state, 1);
    const fs::path folder = albumFolder(static_cast<int>(state.range(0)), screen);
    launchGame(screen);
    director().setPicturesFolder(folder);
    // The card's window, in pixels, from a thumbnail the album made.
    director().replaceScene(AlbumView::createScene());
    director().mainLoop();
    const auto& album = dynamic_cast<AlbumView&>(*director().runningScene()->children().front());
    while (album.isScheduled("readNextCard")) director().mainLoop();
    const Texture& shown = dynamic_cast<const Sprite&>(*album.pictureCards.front()->children().front()).texture();
    const Size window{static_cast<float>(shown.width()), static_cast<float>(shown.height())};
    director().replaceScene(Scene::create());
    director().mainLoop();
    FileLocator files(folder);
    double held = 0;
    for (auto _ : state) {
        TextureCache reader(files);
        reader.showOn(screen);
        std::vector<std::shared_ptr<const Texture>> thumbnails;
        std::error_code unread;
        for (const fs::path& file : keptPictures(folder, unread)) {
            if (auto picture = reader.load(file.filename().string()); !picture->empty()) {
                thumbnails.push_back(fittedCopy(*picture, window));
            }
            reader.removeUnusedTextures();
            director().mainLoop();
        }
        state.PauseTiming();
        held = 0;
        for (const auto& t : thumbnails) held += 4.0 * t->trim().width * t->trim().height;
        state.ResumeTiming();
    }
    state.counters["held MB"] = held / 1e6;
    director().reset();
}

// 5,000 files as the camera names them: small good pictures, or empty files.
fs::path manyFiles(bool empty) {
    const fs::path folder = scratch.path / (empty ? "5000-empty" : "5000-small");
    if (fs::exists(folder)) return folder;
    fs::create_directories(folder);
    Texture picture(30, 40);
    std::fill_n(picture.pixels(), 30 * 40, 0xff3366ccu);
    for (int k = 0; k < 5000; ++k) {
        const fs::path file = folder / ("makeover-20000101-" + std::to_string(1000000 + k).substr(1) + "-1.png");
        if (empty) {
            std::FILE* f = std::fopen(file.c_str(), "wb");
            if (f) std::fclose(f);
        } else if (const std::string failure = writeNewPng(picture, file); !failure.empty()) {
            std::fprintf(stderr, "album_bench: %s\n", failure.c_str());
        }
    }
    return folder;
}

// The album opened on 5,000 files (argument 1: empty ones).
void manyOpened(benchmark::State& state) { (void)albumOpenedOn(state, manyFiles(state.range(0) != 0), {768, 1024}); }

BENCHMARK(manyOpened)->Name("5000 opened/pictures")->Arg(0)->Iterations(1)->Repetitions(3);
BENCHMARK(manyOpened)->Name("5000 opened/empty files")->Arg(1)->Iterations(1)->Repetitions(3);

const BenchKind Kinds[] = {{"every picture read", everyPictureRead}, {"album opened", albumOpened}};

const bool registered = [] {
    for (int count : {30, 300}) {
        const auto name = [count](const char* kind, const BenchScreen& screen) {
            return std::string(kind) + "/" + std::to_string(count) + "/" + screen.name();
        };
        for (benchmark::internal::Benchmark* b : registerOnScreens(Kinds, name, {count}))
            b->Iterations(1)->Repetitions(5);
    }
    return true;
}();

class SummaryReporter : public MedianReporter {
protected:
    void summarize() override {
        if (const Run* good = median("5000 opened/pictures"), *empty = median("5000 opened/empty files");
            good && empty) {
            std::printf("\n5,000 files: pictures %.0f ms, empty files %.0f ms (%.2f)\n", seconds(*good) * 1e3,
                        seconds(*empty) * 1e3, seconds(*empty) / seconds(*good));
        }
        std::printf("\nopening the album: medians; every picture read / the album opened, and 300 pictures / 30\n");
        for (const BenchScreen screen : BenchScreens) {
            const std::string size = screen.name();
            for (const char* count : {"30", "300"}) {
                const Run* all = median(std::string("every picture read/") + count + "/" + size);
                const Run* opened = median(std::string("album opened/") + count + "/" + size);
                if (!all || !opened) continue;
                const double allMB = all->counters.at("held MB").value, openedMB = opened->counters.at("held MB").value;
                std::printf(
                    "  %-9s %3s pictures: every picture read %5.0f ms, %5.1f MB held   album opened %4.0f ms, "
                    "%4.1f MB held   (%.1f, %.1f)\n",
                    size.c_str(), count, seconds(*all) * 1e3, allMB, seconds(*opened) * 1e3, openedMB,
                    seconds(*all) / seconds(*opened), allMB / openedMB);
            }
            const Run* few = median(std::string("album opened/30/") + size);
            const Run* many = median(std::string("album opened/300/") + size);
            if (few && many) {
                std::printf("  %-9s album opened, 300 pictures / 30: %.2f (time), %.2f (held)\n", size.c_str(),
                            seconds(*many) / seconds(*few),
                            many->counters.at("held MB").value / few->counters.at("held MB").value);
            }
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
