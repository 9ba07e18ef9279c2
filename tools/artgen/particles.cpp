/*
 * Builds the particle files in memory as plist text. Each effect is a constant Emitter, which
 * toPlist turns into a flat dictionary of keys and values; allParticles pairs the result with its
 * file name. Nothing here touches the disk: the caller writes the strings out.
 */
#include "particles.hpp"

#include <cstdio>
#include <utility>

namespace artgen {

namespace {

// Filled by position in allParticles, so the order of the fields matters. A field added or moved
// here shifts the values after it in all three effects, often without a compile error because most
// are doubles.
struct Emitter {
    int maxParticles;
    double duration;  // -1 runs forever
    double life, lifeVar, angle, angleVar, speed, speedVar, gravityX, gravityY, posVarX, posVarY;
    double startSize, startSizeVar, endSize, endSizeVar;
    // Red, green, blue, alpha, in the order of the rgba names in toPlist.
    double start[4], startVar[4], end[4], endVar[4];
    double rotStart, rotStartVar, rotEnd, rotEndVar;
    const char* texture;
    int blendSrc, blendDst;
};

// Appends one key and value after another to a single string. Text goes in unescaped, so a texture
// name must not contain XML characters such as & or <.
std::string toPlist(const Emitter& e)
{
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // %g drops trailing zeros and keeps six significant digits, so 0.75 stays 0.75 and -1 is
    // written as -1.
    auto real = [&](const char* key, double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", v);
        s += std::string("\t<key>") + key + "</key>\n\t<real>" + buf + "</real>\n";
    };
    auto integer = [&](const char* key, int v) {
        s += std::string("\t<key>") + key + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
    };
    const char* rgba[4] = {"Red", "Green", "Blue", "Alpha"};
    integer("maxParticles", e.maxParticles);
    real("duration", e.duration);
    integer("emitterType", 0);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("sourcePositionVariancex", e.posVarX);
    real("sourcePositionVariancey", e.posVarY);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.endSize);
    real("finishParticleSizeVariance", e.endSizeVar);
    // The key is prefix plus channel, such as startColorRed. The temporary string lives until the
    // call ends, so its c_str stays valid inside real.
    for (int i = 0; i < 4; ++i)
        real(("startColor" + std::string(rgba[i])).c_str(), e.start[i]);
    for (int i = 0; i < 4; ++i)
        real(("startColorVariance" + std::string(rgba[i])).c_str(), e.startVar[i]);
    for (int i = 0; i < 4; ++i)
        real(("finishColor" + std::string(rgba[i])).c_str(), e.end[i]);
    for (int i = 0; i < 4; ++i)
        real(("finishColorVariance" + std::string(rgba[i])).c_str(), e.endVar[i]);
    real("rotationStart", e.rotStart);
    real("rotationStartVariance", e.rotStartVar);
    real("rotationEnd", e.rotEnd);
    real("rotationEndVariance", e.rotEndVar);
    s += std::string("\t<key>textureFileName</key>\n\t<string>") + e.texture + "</string>\n";
    integer("blendFuncSource", e.blendSrc);
    integer("blendFuncDestination", e.blendDst);
    s += "</dict>\n</plist>\n";
    return s;
}

}  // namespace

// Angles run counter-clockwise from the right with y up: 270 sends the water down, along with its
// negative gravity, and 90 sends the smoke up. For the stars, 90 with a variance of 180 covers -90
// to 270, a full circle. They emit for 0.3 s and live at most 0.9 + 0.3 = 1.2 s, so the burst is
// over after about 1.5 s.
std::vector<ParticleFile> allParticles()
{
    // Spray falling out of the shower head, forever.
    // clang-format off
    const Emitter water{120, -1, 0.8, 0.2, 270, 12, 260, 40, 0, -300, 12, 4, 14, 4, 10, 2,
                        {0.75, 0.9, 1, 0.9}, {0.1, 0.05, 0, 0.1}, {0.5, 0.8, 1, 0.2}, {0, 0, 0, 0.1},
                        0, 0, 0, 0, "particle_drop.png", 770, 1};
    // Soft puffs drifting up from the steamer's spout, forever.
    const Emitter smoke{40, -1, 1.6, 0.4, 90, 20, 60, 20, 0, 20, 4, 4, 30, 10, 90, 20,
                        {0.95, 0.95, 1, 0.6}, {0.05, 0.05, 0, 0.1}, {1, 1, 1, 0}, {0, 0, 0, 0},
                        0, 180, 90, 90, "particle_smoke.png", 1, 771};
    // A short burst of stars that stops emitting by itself.
    const Emitter stars{60, 0.3, 0.9, 0.3, 90, 180, 220, 80, 0, -150, 10, 10, 40, 12, 10, 6,
                        {1, 0.9, 0.4, 1}, {0, 0.1, 0.4, 0}, {1, 0.5, 0.9, 0}, {0, 0.2, 0.1, 0},
                        0, 180, 360, 180, "particle_star.png", 770, 1};
    // clang-format on
    return {{"waterShowerHead_SD.plist", toPlist(water)},
            {"Smoke.plist", toPlist(smoke)},
            {"star_complete.plist", toPlist(stars)}};
}

}  // namespace artgen
