#pragma once

#include <memory>
#include <string>

namespace stage {

// One music track and any number of sound effects. No operation blocks or fails:
// a missing file is logged and stays silent.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // 0.0 … 1.0; affects the music only.
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float musicVolume() const = 0;

    // Returns an id that is never 0 and never reused within a run.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    // Stopping an id that has finished or never existed does nothing.
    virtual void stopEffect(unsigned id) = 0;
};

// Plays nothing and opens no device; ids follow the same rules.
[[nodiscard]] std::unique_ptr<AudioEngine> makeSilentAudioEngine();

}  // namespace stage
