#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "stage/audio/audio_engine.h"

namespace {

// The tour visits every screen and uses every tool, so every file the game loads is asked
// for on the way: none may be missing or broken. Sounds are decoded by the real mixer on
// SDL's dummy device, so a broken MP3 shows too.
class Tour : public GameTest {};

std::string tourScript() {
    std::vector<std::filesystem::path> parts;
    for (const auto& entry : std::filesystem::directory_iterator(MAKEOVER_SOURCE_DIR "/scripts/tour")) {
        if (entry.path().extension() == ".txt") parts.push_back(entry.path());
    }
    std::sort(parts.begin(), parts.end());
    std::string script;
    for (const auto& part : parts) {
        std::ifstream in(part);
        for (std::string line; std::getline(in, line);) {
            // Screenshots are for people; they change nothing the test looks at.
            if (!line.starts_with("shot ")) script += line + "\n";
        }
    }
    return script;
}

TEST_F(Tour, EveryFileTheGameLoadsExistsAndDecodes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    launch();
    stage::director().setAudio(stage::makeMixerAudioEngine(stage::director().files()));
    const std::string script = tourScript();
    ASSERT_FALSE(script.empty());
    play(script);
    for (const auto& line : logs) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
    EXPECT_GT(count("scene "), 10);
}

}  // namespace
