/*
 * Passes each audio request to the director's engine and leaves a trace line with its arguments.
 * No state is kept here, as engine() asks the director anew on each call.
 */
#include "platform/AudioService.h"

#include <cstdio>

#include "stage/base/log.h"
#include "stage/director/director.h"

namespace {

stage::AudioEngine& engine() { return stage::director().audio(); }

}  // namespace

void AudioService::playMusic(const std::string& file, bool loop) {
    stage::trace("audio playMusic " + file + " loop=" + (loop ? "1" : "0"));
    engine().playMusic(file, loop);
}

void AudioService::stopMusic(bool releaseData) {
    stage::trace(std::string("audio stopMusic release=") + (releaseData ? "1" : "0"));
    engine().stopMusic(releaseData);
}

void AudioService::pauseMusic() {
    stage::trace("audio pauseMusic");
    engine().pauseMusic();
}

void AudioService::resumeMusic() {
    stage::trace("audio resumeMusic");
    engine().resumeMusic();
}

void AudioService::setMusicVolume(float volume) {
    char text[48];
    // Rounded for the trace only: 0.72 is written as 0.7, while the engine gets the full value.
    // snprintf cuts a text too long for the buffer.
    std::snprintf(text, sizeof text, "audio setMusicVolume %.1f", static_cast<double>(volume));
    stage::trace(text);
    engine().setMusicVolume(volume);
}

unsigned AudioService::playSound(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Unlike the other calls this one plays before it traces, because the id in the trace line
    // comes from the engine.
    const unsigned id = engine().playEffect(file, loop, pitch, pan, gain);
    stage::trace("audio playSound " + file + " loop=" + (loop ? "1" : "0") + " id=" + std::to_string(id));
    return id;
}

void AudioService::stopSound(unsigned soundId) {
    stage::trace("audio stopSound id=" + std::to_string(soundId));
    engine().stopEffect(soundId);
}
