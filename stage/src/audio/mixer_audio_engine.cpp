/*
 * Plays music and effects through SDL_mixer, or hands out the silent engine when no audio device
 * can be opened. One music track is held at a time, together with the file bytes it streams from,
 * which must stay untouched until the track is freed. Effects are decoded on first use and cached
 * by file name for the life of the engine. Each effect gets an id, and EffectChannels decides
 * whether that id may still stop its channel.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "audio/effect_channels.h"
#include "stage/audio/mixer_audio_engine.h"
#include "stage/base/file_locator.h"
#include "stage/base/log.h"

namespace stage {
namespace {

// The channel count doubles when an effect finds no free one: 16, 32, 64. Beyond that a new effect
// is not heard.
constexpr int StartChannels = 16;
constexpr int MaxChannels = 64;
// Several minutes of music.
constexpr std::size_t MaxSoundFileBytes = 16u << 20;

int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerAudioEngine final : public AudioEngine {
public:
    explicit MixerAudioEngine(const FileLocator& files) : files_(files) { Mix_AllocateChannels(channels_); }

    ~MixerAudioEngine() override {
        // Playback stops before the sounds it reads from are freed, and they are freed before the
        // mixer closes. The music bytes are a member, so they go only after this body has run.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [name, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A copy would free the same music and chunks a second time.
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void playMusic(const std::string& file, bool loop) override {
        // The same track asked for again while it plays goes on rather than restarting.
        if (music_ && file == musicFile_ && Mix_PlayingMusic() && !Mix_PausedMusic()) return;
        // A paused track also gets here and starts again from the beginning, without being
        // reloaded if the file is the same.
        Mix_HaltMusic();
        if (music_ && file != musicFile_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        if (!music_) {
            musicFile_ = file;
            // The track is streamed from these bytes while it plays.
            if (auto bytes = read(file)) {
                musicBytes_ = std::move(*bytes);
                const int size = static_cast<int>(musicBytes_.size());
                // SDL reads straight from musicBytes_ without copying. The final 1 makes the mixer
                // close the SDL_RWops itself.
                music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), size), 1);
                if (!music_) report(file, Mix_GetError());
            }
        }
        // Here the number counts plays, so 1 means once; for effects it counts repeats, so 0 means
        // once.
        if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void stopMusic(bool releaseData) override {
        Mix_HaltMusic();
        if (releaseData && music_) {
            // The track goes before the bytes it streams from.
            Mix_FreeMusic(music_);
            music_ = nullptr;
            musicBytes_.clear();
            musicFile_.clear();
        }
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void setMusicVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        Mix_VolumeMusic(mixerVolume(volume_));
    }
    [[nodiscard]] float musicVolume() const override { return volume_; }

    // Pitch changes would need resampling on the audio thread; effects play at their own pitch.
    unsigned playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) override {
        Mix_Chunk* chunk = effect(file);
        int channel = -1;
        if (chunk) {
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel < 0 && channels_ < MaxChannels) {
                channels_ = std::min(MaxChannels, channels_ * 2);
                Mix_AllocateChannels(channels_);
                channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            }
        }
        if (channel >= 0) {
            // A channel keeps the volume of the effect it played before, so it is set for every
            // new one.
            Mix_Volume(channel, mixerVolume(gain));
            const float p = std::clamp(pan, -1.0f, 1.0f);
            // Panning only turns the far side down: pan 0 gives 255 on both sides, pan 0.5 gives
            // 128 left and 255 right.
            Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                           static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
        }
        // An effect that could not start still gets an id, and stopping that id does nothing.
        return ids_.started(channel);
    }

    void stopEffect(unsigned id) override {
        if (auto channel = ids_.release(id)) Mix_HaltChannel(*channel);
    }

private:
    std::optional<FileBytes> read(const std::string& file) {
        auto bytes = files_.read(file, MaxSoundFileBytes);
        if (auto* reason = std::get_if<std::string>(&bytes)) {
            report(file, reason->c_str());
            return std::nullopt;
        }
        return std::move(std::get<FileBytes>(bytes));
    }

    Mix_Chunk* effect(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (auto bytes = read(file)) {
            // Decoding puts the samples in the chunk's own memory, so the file bytes may go at the
            // end of this block.
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
            if (!chunk) report(file, Mix_GetError());
        }
        chunks_.emplace(file, chunk);
        return chunk;
    }

    void report(const std::string& file, const char* reason) {
        if (reported_.insert(file).second) log("audio: cannot load '%s': %s", file.c_str(), reason);
    }

    // Held by reference: the locator must outlive the engine.
    const FileLocator& files_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null for files that failed, so they fail once
    std::set<std::string> reported_;
    Mix_Music* music_ = nullptr;
    FileBytes musicBytes_;
    std::string musicFile_;
    float volume_ = 1;
    int channels_ = StartChannels;
    EffectChannels ids_;
};

}  // namespace

std::unique_ptr<AudioEngine> makeMixerAudioEngine(const FileLocator& files) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        return makeSilentAudioEngine();
    }
    // Only logged, as other formats can still play without the MP3 decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); playing silently", Mix_GetError());
        // No engine exists yet whose destructor would undo the set-up, so it is undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudioEngine();
    }
    return std::make_unique<MixerAudioEngine>(files);
}

}  // namespace stage
