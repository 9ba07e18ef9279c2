#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "../src/audio/effect_channels.h"
#include "damaged_files.h"
#include "stage/audio/mixer_audio_engine.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// A mono 16-bit PCM WAV of `samples` samples of a square wave.
void writeWav(const std::filesystem::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples * 2);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
}

class MixerAudio : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed, and none is used
        writeWav(folder.path() / "tap.wav", 22050);
        std::ofstream(folder.path() / "broken.wav", std::ios::binary) << "RIFF but nothing after it";
        director().files().setRoot(folder.path());
        engine = makeMixerAudioEngine(director().files());
        for (const std::string& line : logLines) ASSERT_EQ(line.find("audio: cannot open"), std::string::npos) << line;
    }
    void TearDown() override {
        engine.reset();
        StageTest::TearDown();
    }
    TempFolder folder;
    std::unique_ptr<AudioEngine> engine;
};

TEST_F(MixerAudio, EffectIdsAreNeverZeroAndNeverReused) {
    std::set<unsigned> ids;
    // More looping effects than the mixer has channels, and files that give silence.
    for (int i = 0; i < 100; ++i) {
        for (const char* file : {"tap.wav", "missing.wav", "broken.wav"}) {
            const unsigned id = engine->playEffect(file, i % 2 == 0, 1, i % 3 - 1.0f, 1);
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " came twice";
        }
        if (i % 7 == 0) engine->stopEffect(*ids.begin());
    }
    for (unsigned id : {0u, 999999u, *ids.begin()}) engine->stopEffect(id);  // unknown and stopped: nothing
    EXPECT_NE(engine->playEffect("tap.wav", false, 1, 0, 1), 0u);
}

TEST_F(MixerAudio, AFileThatCannotBePlayedIsLoggedOnceAndIsSilent) {
    logLines.clear();
    for (int i = 0; i < 3; ++i) {
        engine->playEffect("missing.wav", false, 1, 0, 1);
        engine->playEffect("broken.wav", false, 1, 0, 1);
        engine->playMusic("missing.mp3", true);
    }
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[0], "audio: cannot load 'missing.wav': no such file");
    EXPECT_EQ(logLines[1].rfind("audio: cannot load 'broken.wav': ", 0), 0u) << logLines[1];
    EXPECT_EQ(logLines[2], "audio: cannot load 'missing.mp3': no such file");
}

// A damaged sound or music file is refused with one log line and is silent.
TEST_F(MixerAudio, ADamagedFileIsRefusedWithOneLogLine) {
    writeWav(folder.path() / "outside.wav", 100);
    int round = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const std::filesystem::path res = folder.path() / std::to_string(++round);
        std::filesystem::create_directories(res);
        d.make(res / "effect.wav", folder.path() / "outside.wav");
        d.make(res / "music.mp3", folder.path() / "outside.wav");
        director().files().setRoot(res);
        engine.reset();                                     // before the next opens the mixer, which it closes
        engine = makeMixerAudioEngine(director().files());  // each engine names a file once
        logLines.clear();
        for (int i = 0; i < 3; ++i) {
            engine->playEffect("effect.wav", false, 1, 0, 1);
            engine->playMusic("music.mp3", true);
        }
        ASSERT_EQ(logLines.size(), 2u);
        EXPECT_EQ(logLines[0].rfind(std::string("audio: cannot load 'effect.wav': ") + d.reason, 0), 0u) << logLines[0];
        EXPECT_EQ(logLines[1].rfind(std::string("audio: cannot load 'music.mp3': ") + d.reason, 0), 0u) << logLines[1];
    }
}

TEST_F(MixerAudio, MusicVolumeIsKeptWithinZeroAndOne) {
    for (const auto& [set, kept] : {std::pair{0.0f, 0.0f}, {0.5f, 0.5f}, {1.5f, 1.0f}, {-1.0f, 0.0f}}) {
        engine->setMusicVolume(set);
        EXPECT_EQ(engine->musicVolume(), kept) << set;
    }
}

// The bookkeeping behind stopEffect: an id stops only the channel it still owns.
TEST(EffectChannelsTest, AnIdStopsOnlyTheChannelItStillOwns) {
    EffectChannels channels;
    const unsigned a = channels.started(0);
    const unsigned b = channels.started(1);
    const unsigned none = channels.started(-1);  // could not start: an id all the same
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(none, 3u);
    EXPECT_EQ(channels.release(none), std::nullopt);

    EXPECT_EQ(channels.release(a), 0);
    EXPECT_EQ(channels.release(a), std::nullopt) << "stopped once is stopped";

    // b ended by itself and its channel went to c: stopping b must leave c playing.
    const unsigned c = channels.started(1);
    EXPECT_EQ(channels.release(b), std::nullopt);
    EXPECT_EQ(channels.release(c), 1);
    EXPECT_EQ(channels.release(12345), std::nullopt);
}

}  // namespace
}  // namespace stage
