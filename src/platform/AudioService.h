#pragma once

#include <string>

// The game's one way to the engine's audio. Sound is never switched off in here:
// the game gates effects with MUSIC and mutes music by volume.
class AudioService {
public:
    static void playMusic(const std::string& file, bool loop);
    static void stopMusic(bool releaseData);
    static void pauseMusic();
    static void resumeMusic();
    static void setMusicVolume(float volume);
    // Returns the id to stop a looping effect with.
    static unsigned playSound(const std::string& file, bool loop, float pitch = 1.0f, float pan = 0.0f,
                              float gain = 1.0f);
    static void stopSound(unsigned soundId);
};
