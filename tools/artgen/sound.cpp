/*
 * Synthesises the game's sounds as mono float samples and turns them into files. Each sound
 * function fills a buffer by mixing tones or shaping noise, then scales it to a fixed peak as its
 * last step, so the mixing before may exceed 1. allSounds lists these functions by file name
 * without running them. The caller passes the samples of each to writeWav and hands that file to
 * encodeMp3.
 */
#include "sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace artgen {

namespace {

constexpr double TwoPi = 2 * M_PI;

// Equal temperament from note 69 at 440 Hz, doubling every 12 steps: note 57 gives 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<float> silence(double seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * SampleRate));
}

// Noise that every build repeats exactly.
struct Noise {
    // Must not be 0, since the shifts in next would then return 0 forever. Each new Noise starts
    // from this same seed.
    std::uint32_t s = 12345;
    double next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state to the range from -1 up to just below 1.
        return s / 2147483648.0 - 1.0;
    }
};

// Plucked tone: a few harmonics with an exponential decay.
void addPluck(std::vector<float>& out, double start, double dur, double hz, double gain)
{
    // Samples beyond the end of out are dropped by the loop, so a late note is cut off rather than
    // growing the buffer.
    const auto i0 = static_cast<std::size_t>(start * SampleRate);
    const auto n = static_cast<std::size_t>(dur * SampleRate);
    for (std::size_t i = 0; i < n && i0 + i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // Three factors: a 5 ms attack (1 / 200), the decay, and a 25 ms release (1 / 40) that
        // brings the tone to zero at dur so it doesn't click.
        const double env = std::min(1.0, t * 200) * std::exp(-t * 4.0) * std::min(1.0, (dur - t) * 40);
        const double v =
            std::sin(TwoPi * hz * t) + 0.3 * std::sin(TwoPi * 2 * hz * t) + 0.12 * std::sin(TwoPi * 3 * hz * t);
        out[i0 + i] += static_cast<float>(gain * env * v);
    }
}

// Soft pad: triangle waves with slow attack and release.
void addPad(std::vector<float>& out, double start, double dur, double hz, double gain)
{
    const auto i0 = static_cast<std::size_t>(start * SampleRate);
    const auto n = static_cast<std::size_t>(dur * SampleRate);
    for (std::size_t i = 0; i < n && i0 + i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // The lowest of the three wins: a 125 ms rise, full level, then a 125 ms fall.
        const double env = std::min({1.0, t * 8, (dur - t) * 8});
        const double ph = std::fmod(hz * t, 1.0);
        // The phase runs from 0 to 1: 0 gives 1, 0.25 gives 0 and 0.5 gives -1, then it climbs
        // back.
        const double tri = 4 * std::abs(ph - 0.5) - 1;
        out[i0 + i] += static_cast<float>(gain * env * tri);
    }
}

void normalise(std::vector<float>& s, double peak)
{
    float m = 0;
    for (float v : s)
        m = std::max(m, std::abs(v));
    // An empty or silent buffer has no peak and is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& v : s)
            v = static_cast<float>(v / m * peak);
}

// Cheerful 32 s loop: C G Am F, a bouncy bass and a pentatonic tune.
std::vector<float> music()
{
    // 16 bars of 4 beats at 0.5 s make exactly the 32 s reserved below; changing one means
    // changing the other.
    const double beat = 0.5;
    auto out = silence(32);
    const int roots[4] = {48, 55, 57, 53};
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    // Melody as scale steps per half beat; -1 is a rest.
    const int tune[4][8] = {
        {0, 2, 4, 2, 4, 5, 4, -1}, {2, 1, 2, 4, 2, 1, 0, -1}, {4, 5, 7, 5, 4, 2, 4, -1}, {5, 4, 2, 1, 2, 4, 0, -1}};
    const int scale[8] = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int bar = 0; bar < 16; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k)
            addPad(out, t0, 4 * beat, noteHz(chords[c][k]), 0.05);
        // Odd beats play 7 semitones above the root, a fifth: 48 becomes 55.
        for (int b = 0; b < 4; ++b)
            addPluck(out, t0 + b * beat, beat * 0.9, noteHz(roots[c] + (b % 2 ? 7 : 0)), 0.22);
        // 0 for bars 0 to 3 and 8 to 11, 1 for the others.
        const int variant = (bar / 4) % 2;  // second pass lifts the tune
        for (int h = 0; h < 8; ++h) {
            const int step = tune[c][h];
            // Tested before variant is added; otherwise a lifted rest would become step 0 and
            // sound.
            if (step < 0)
                continue;
            // Notes start 0.25 s apart but last 0.4 s, so they overlap. The limit of 7 keeps a
            // lifted top step inside scale.
            addPluck(out, t0 + h * beat / 2, beat * 0.8, noteHz(scale[std::min(7, step + variant)]), 0.2);
        }
    }
    normalise(out, 0.8);
    return out;
}

std::vector<float> click()
{
    auto out = silence(0.09);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // As hz itself grows with t, the pitch heard rises twice as fast: from 1400 Hz to about
        // 1760 Hz at the end.
        const double hz = 1400 + 2000 * t;
        out[i] = static_cast<float>(std::sin(TwoPi * hz * t) * std::exp(-t * 60));
    }
    normalise(out, 0.8);
    return out;
}

// Band of noise: one-pole low pass minus a slower one.
std::vector<float> bandNoise(double seconds, double fast, double slow)
{
    // fast must be larger than slow. Both filters follow the low frequencies, so subtracting them
    // cancels those, while fast sets how much of the high end remains.
    auto out = silence(seconds);
    Noise n;
    double a = 0, b = 0;
    for (float& v : out) {
        const double x = n.next();
        a += fast * (x - a);
        b += slow * (x - b);
        v = static_cast<float>(a - b);
    }
    return out;
}

// Fade both ends so a looping effect does not click at the seam.
void loopFade(std::vector<float>& s, double seconds)
{
    // At most half the buffer, so the two fades never overlap. With n = 0 the loop, and its
    // division by n, doesn't run.
    const auto n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(double(i) / n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

std::vector<float> scrubber()
{
    auto out = bandNoise(2.0, 0.5, 0.05);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // The squared sine peaks every 0.25 s, giving 8 strokes in 2 s, with the gain moving
        // between 0.35 and 1.
        out[i] *= static_cast<float>(0.35 + 0.65 * std::pow(std::sin(M_PI * 4 * t), 2));  // strokes
    }
    loopFade(out, 0.01);
    normalise(out, 0.6);
    return out;
}

std::vector<float> shower()
{
    auto out = bandNoise(3.0, 0.7, 0.12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // A gentle swell between 0.7 and 1, three times a second. The 3 s hold 9 whole cycles, so
        // the loop joins at the same level.
        out[i] *= static_cast<float>(0.85 + 0.15 * std::sin(TwoPi * 3 * t));
    }
    loopFade(out, 0.01);
    normalise(out, 0.6);
    return out;
}

std::vector<float> vibrate()
{
    auto out = silence(2.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // tanh flattens the tops of the 110 Hz sine into a harsher, nearly square wave.
        const double buzz = std::tanh(3 * std::sin(TwoPi * 110 * t)) + 0.3 * std::sin(TwoPi * 220 * t);
        // Four pulses in 2 s, between 0.2 and 1.
        const double pulse = 0.6 + 0.4 * std::sin(TwoPi * 2 * t);
        out[i] = static_cast<float>(buzz * pulse);
    }
    loopFade(out, 0.01);
    normalise(out, 0.6);
    return out;
}

std::vector<float> snip()
{
    auto out = silence(0.3);
    Noise n;
    for (double start : {0.0, 0.09}) {  // the two blades meeting
        const auto i0 = static_cast<std::size_t>(start * SampleRate);
        // Each hit runs to the end of the buffer and is added to the last one's tail. The noise
        // carries on from the first hit, so the second is not a copy.
        for (std::size_t i = 0; i + i0 < out.size(); ++i) {
            const double t = double(i) / SampleRate;
            const double v = (0.6 * n.next() + std::sin(TwoPi * 3200 * t)) * std::exp(-t * 90);
            out[i0 + i] += static_cast<float>(v);
        }
    }
    normalise(out, 0.8);
    return out;
}

// The shutter: a sharp click as it opens and a softer one as it closes.
std::vector<float> shutter()
{
    auto out = silence(0.25);
    Noise n;
    for (auto [start, gain] : {std::pair{0.0, 1.0}, std::pair{0.11, 0.6}}) {
        const auto i0 = static_cast<std::size_t>(start * SampleRate);
        for (std::size_t i = 0; i + i0 < out.size(); ++i) {
            const double t = double(i) / SampleRate;
            const double v = (n.next() + 0.5 * std::sin(TwoPi * 1800 * t)) * std::exp(-t * 70);
            out[i0 + i] += static_cast<float>(gain * v);
        }
    }
    normalise(out, 0.8);
    return out;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<Sound>& allSounds()
{
    static const std::vector<Sound> sounds = {
        {"bg_sound.mp3", music},   {"Button.mp3", click}, {"Scrubber.mp3", scrubber}, {"Shower.mp3", shower},
        {"vibrate1.mp3", vibrate}, {"Twizzer.mp3", snip}, {"Shutter.mp3", shutter},
    };
    return sounds;
}

// Writes the 44-byte header field by field, then the samples as 16-bit integers. Shifting the
// bytes out by hand gives the little-endian order WAV needs on any machine.
bool writeWav(const std::string& path, const std::vector<float>& samples)
{
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        f.put(static_cast<char>(v & 0xff));
        f.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts everything after this field: the 44 header bytes less the first 8, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SampleRate);
    // Bytes per second, then bytes per sample, then bits per sample. All three follow from 16-bit
    // mono and must change together.
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float v : samples) {
        // Clamped first, because a value beyond 1 would not fit in 16 bits. 1 becomes 32767 and -1
        // becomes -32767.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        u16(static_cast<std::uint16_t>(s));
    }
    return static_cast<bool>(f);
}

// Runs the encoder through the shell, with quotes so that paths with spaces stay single arguments.
// A missing program also gives a nonzero status and so counts as failure.
bool encodeMp3(const std::string& lame, const std::string& wav, const std::string& mp3)
{
    const std::string cmd = "\"" + lame + "\" --silent -m m -b 64 --resample 44.1 \"" + wav + "\" \"" + mp3 + "\"";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace artgen
