// Synthesised sound effects and music, encoded to MP3 by lame.
#pragma once

#include <string>
#include <vector>

namespace artgen {

inline constexpr int SampleRate = 44100;

struct Sound {
    std::string name;               // e.g. "Button.mp3"
    std::vector<float> (*synth)();  // mono samples in -1..1 at SampleRate
};

const std::vector<Sound>& allSounds();

// 16-bit mono WAV of the samples; false on an I/O error.
bool writeWav(const std::string& path, const std::vector<float>& samples);

// Encode with lame; returns false when lame fails.
bool encodeMp3(const std::string& lame, const std::string& wav, const std::string& mp3);

}  // namespace artgen
