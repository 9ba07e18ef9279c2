/*
 * Passes sound requests on to the director's audio engine and traces each one. Every call first
 * asks whether a rehearsal is running and, if so, returns before it traces or touches the engine.
 * playSound hands out the id that stopSound needs later.
 */
#include "platform/AudioService.h"

#include <cstdio>

#include "platform/Rehearsal.h"
#include "stage/base/log.h"
#include "stage/director/director.h"

namespace {

stage::AudioEngine& engine() { return stage::director().audio(); }

}  // namespace

void AudioService::playMusic(const std::string& file, bool loop) {
    if (Rehearsal::running()) return;
    stage::trace("audio playMusic " + file + " loop=" + (loop ? "1" : "0"));
    engine().playMusic(file, loop);
}

void AudioService::stopMusic(bool releaseData) {
    if (Rehearsal::running()) return;
    stage::trace(std::string("audio stopMusic release=") + (releaseData ? "1" : "0"));
    engine().stopMusic(releaseData);
}

void AudioService::pauseMusic() {
    if (Rehearsal::running()) return;
    stage::trace("audio pauseMusic");
    engine().pauseMusic();
}

void AudioService::resumeMusic() {
    if (Rehearsal::running()) return;
    stage::trace("audio resumeMusic");
    engine().resumeMusic();
}

void AudioService::setMusicVolume(float volume) {
    if (Rehearsal::running()) return;
    char text[48];
    // Only the trace is rounded: 0.46 is written as 0.5, while the engine gets 0.46.
    std::snprintf(text, sizeof text, "audio setMusicVolume %.1f", static_cast<double>(volume));
    stage::trace(text);
    engine().setMusicVolume(volume);
}

unsigned AudioService::playSound(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Nothing is started, so the caller gets 0 instead of an engine id.
    if (Rehearsal::running()) return 0;
    // The engine goes first here, unlike in the other calls, because the trace line carries the id
    // it returns.
    const unsigned id = engine().playEffect(file, loop, pitch, pan, gain);
    stage::trace("audio playSound " + file + " loop=" + (loop ? "1" : "0") + " id=" + std::to_string(id));
    return id;
}

void AudioService::stopSound(unsigned soundId) {
    if (Rehearsal::running()) return;
    stage::trace("audio stopSound id=" + std::to_string(soundId));
    engine().stopEffect(soundId);
}
