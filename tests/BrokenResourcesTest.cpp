#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "GameFixture.h"
#include "TourScript.h"
#include "stage/audio/audio_engine.h"

namespace fs = std::filesystem;

namespace {

// Files get lost or damaged on devices. Whatever is broken, the game starts, every screen
// can be reached and played, and each broken file is named once in the log.
struct Damage {
    const char* what;
    std::function<void(const fs::path& folder)> apply;
    std::vector<std::string> named;  // files that must each be named exactly once
};

void overwrite(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string randomBytes(std::size_t n) {
    std::mt19937 random(7);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

// A valid PNG signature and header declaring 100000 × 100000 pixels.
std::string absurdPng() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0xa8, 0x52, 0x0b, 0xc8};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

const Damage damages[] = {
    {"the resource folder missing", [](const fs::path& f) { fs::remove_all(f); }, {"play.png", "Smoke.plist"}},
    {"every picture truncated",
     [](const fs::path& f) {
         for (const auto& e : fs::recursive_directory_iterator(f)) {
             if (e.path().extension() == ".png") fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
         }
     },
     {"play.png", "mainscreen_bg.png", "spa_character.png"}},
    {"a picture of random bytes", [](const fs::path& f) { overwrite(f / "play.png", randomBytes(5000)); }, {"play.png"}},
    {"a picture of an absurd size", [](const fs::path& f) { overwrite(f / "mainscreen_bg.png", absurdPng()); },
     {"mainscreen_bg.png"}},
    {"a particle file that is not XML", [](const fs::path& f) { overwrite(f / "Smoke.plist", "{ not: xml"); },
     {"Smoke.plist"}},
    {"a sound that is not MP3", [](const fs::path& f) { overwrite(f / "Button.mp3", randomBytes(3000)); },
     {"Button.mp3"}},
};

class BrokenResources : public GameTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder = fs::temp_directory_path() / ("makeover-broken-" + std::to_string(std::random_device{}()));
        fs::copy(MAKEOVER_RESOURCE_DIR, folder, fs::copy_options::recursive);
    }
    void TearDown() override {
        GameTest::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_P(BrokenResources, TheGameGoesOnAndNamesEachBrokenFileOnce) {
    GetParam().apply(folder);
    resourceRoot = folder;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    launch();
    stage::director().setAudio(stage::makeMixerAudioEngine(stage::director().files()));
    play(tourScript());

    std::set<std::string> screens;
    for (const auto& e : eventsStartingWith("scene ")) screens.insert(e.substr(6, e.find(' ', 6) - 6));
    EXPECT_GE(screens.size(), 8u) << "every screen is still reached";

    for (const auto& file : GetParam().named) {
        int mentions = 0;
        for (const auto& line : logs) mentions += line.find("'" + file + "'") != std::string::npos;
        EXPECT_EQ(mentions, 1) << file;
    }
    std::map<std::string, int> perLine;
    for (const auto& line : logs) {
        if (line.find("cannot") != std::string::npos) ++perLine[line];
    }
    for (const auto& [line, n] : perLine) EXPECT_EQ(n, 1) << "logged " << n << " times: " << line;
}

INSTANTIATE_TEST_SUITE_P(Damages, BrokenResources, ::testing::ValuesIn(damages),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });

}  // namespace
