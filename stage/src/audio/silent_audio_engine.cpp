/*
 * An audio engine that makes no sound but still keeps the music volume it was given and hands out
 * effect ids, so callers need no special case when there is no device.
 */
#include "stage/audio/audio_engine.h"

namespace stage {
namespace {

class SilentAudioEngine final : public AudioEngine {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float volume) override { volume_ = volume; }
    [[nodiscard]] float musicVolume() const override { return volume_; }
    // Ids count up from 1, so each effect gets its own, as with real playback.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void stopEffect(unsigned) override {}

private:
    float volume_ = 1;
    unsigned lastId_ = 0;
};

}  // namespace

std::unique_ptr<AudioEngine> makeSilentAudioEngine() { return std::make_unique<SilentAudioEngine>(); }

}  // namespace stage
