// Synthesised sound effects and music, encoded to MP3 by lame.
#pragma once

#include <string>
#include <vector>

namespace artgen {

inline constexpr int sample_rate = 44100;

struct Sound {
    std::string name;               // e.g. "Button.mp3"
    std::vector<float> (*synth)();  // mono samples in -1..1 at sample_rate
};

const std::vector<Sound>& all_sounds();

// 16-bit mono WAV of the samples; false on an I/O error.
bool write_wav(const std::string& path, const std::vector<float>& samples);

// Encode with lame; returns false when lame fails.
bool encode_mp3(const std::string& lame, const std::string& wav, const std::string& mp3);

}  // namespace artgen
