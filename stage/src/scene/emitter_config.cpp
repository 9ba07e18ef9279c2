// Particle-designer files: an Apple XML property list whose top-level dictionary holds
// the emitter's numbers. The keys read (any other key is ignored; a missing key keeps
// the EmitterConfig default):
//   maxParticles, duration (-1 forever), emitterType (only 0, gravity),
//   particleLifespan(Variance), angle(Variance), speed(Variance), gravityx, gravityy,
//   sourcePositionVariancex/y, startParticleSize(Variance), finishParticleSize(Variance),
//   rotationStart(Variance), rotationEnd(Variance),
//   startColor{Red,Green,Blue,Alpha}, startColorVariance{…}, finishColor{…},
//   finishColorVariance{…}, textureFileName, blendFuncSource, blendFuncDestination.
// The emitter emits maxParticles / particleLifespan particles a second. Numbers beyond
// what any effect uses are brought into range, with one log line naming the keys.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/scene/particle_system.h"

namespace stage {
namespace {

// Far more than any effect needs; a file asking for more is taken to be broken.
constexpr double MaxParticlesLimit = 10000;
constexpr std::size_t MaxFileBytes = 1u << 20;

// Every number read, with the range it is kept in. Wide enough for any real effect, and
// small enough that no arithmetic on them overflows a float.
struct Range {
    const char* key;
    double lo, hi;
};
constexpr double Far = 1e5;  // points, points a second, degrees
constexpr double GlEnumLimit = 0xFFFF;
constexpr Range Ranges[] = {
    {"duration", -1, 1e6},
    {"particleLifespan", 0, 1000},
    {"particleLifespanVariance", -1000, 1000},
    {"angle", -Far, Far},
    {"angleVariance", -Far, Far},
    {"speed", -Far, Far},
    {"speedVariance", -Far, Far},
    {"gravityx", -Far, Far},
    {"gravityy", -Far, Far},
    {"sourcePositionVariancex", -Far, Far},
    {"sourcePositionVariancey", -Far, Far},
    {"startParticleSize", -1e4, 1e4},
    {"startParticleSizeVariance", -1e4, 1e4},
    {"finishParticleSize", -1e4, 1e4},
    {"finishParticleSizeVariance", -1e4, 1e4},
    {"rotationStart", -Far, Far},
    {"rotationStartVariance", -Far, Far},
    {"rotationEnd", -Far, Far},
    {"rotationEndVariance", -Far, Far},
    {"startColorRed", 0, 1},
    {"startColorGreen", 0, 1},
    {"startColorBlue", 0, 1},
    {"startColorAlpha", 0, 1},
    {"finishColorRed", 0, 1},
    {"finishColorGreen", 0, 1},
    {"finishColorBlue", 0, 1},
    {"finishColorAlpha", 0, 1},
    {"startColorVarianceRed", -1, 1},
    {"startColorVarianceGreen", -1, 1},
    {"startColorVarianceBlue", -1, 1},
    {"startColorVarianceAlpha", -1, 1},
    {"finishColorVarianceRed", -1, 1},
    {"finishColorVarianceGreen", -1, 1},
    {"finishColorVarianceBlue", -1, 1},
    {"finishColorVarianceAlpha", -1, 1},
    {"blendFuncSource", 0, GlEnumLimit},
    {"blendFuncDestination", 0, GlEnumLimit},
};

struct Values {
    std::map<std::string, double, std::less<>> numbers;
    std::map<std::string, std::string, std::less<>> strings;
};

// Reads the dictionary's key/value pairs; the reason when they are not numbers or strings.
std::optional<std::string> readDict(const pugi::xml_node& dict, Values& out) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) return "key '" + std::string(key.child_value()) + "' has no value";
        const std::string_view type = value.name();
        const std::string name = key.child_value();
        if (type == "real" || type == "integer") {
            const char* text = value.child_value();
            char* end = nullptr;
            const double v = std::strtod(text, &end);
            if (end == text || !std::isfinite(v)) return "key '" + name + "' is not a number";
            out.numbers[name] = v;
        } else if (type == "true" || type == "false") {
            out.numbers[name] = type == "true" ? 1 : 0;
        } else if (type == "string") {
            out.strings[name] = value.child_value();
        }
    }
    return std::nullopt;
}

// Brings every number into its range; the keys that were not.
std::string limit(Values& v) {
    std::string limited;
    for (const Range& r : Ranges) {
        auto it = v.numbers.find(r.key);
        if (it == v.numbers.end() || (it->second >= r.lo && it->second <= r.hi)) continue;
        it->second = std::clamp(it->second, r.lo, r.hi);
        limited.append(limited.empty() ? "" : ", ").append(r.key);
    }
    return limited;
}

// Values are within their ranges here, so every conversion below is exact or rounds.
EmitterConfig fromValues(const Values& v) {
    EmitterConfig c;
    const auto get = [&v](std::string_view key, float fallback) {
        auto it = v.numbers.find(key);
        return it == v.numbers.end() ? fallback : static_cast<float>(it->second);
    };
    const auto color = [&](std::string_view prefix, Color4F fallback) {
        const std::string p(prefix);
        return Color4F{get(p + "Red", fallback.r), get(p + "Green", fallback.g), get(p + "Blue", fallback.b),
                       get(p + "Alpha", fallback.a)};
    };
    c.maxParticles = static_cast<int>(get("maxParticles", 0));
    c.duration = get("duration", c.duration);
    c.lifespan = get("particleLifespan", c.lifespan);
    c.lifespanVariance = get("particleLifespanVariance", c.lifespanVariance);
    c.angle = get("angle", c.angle);
    c.angleVariance = get("angleVariance", c.angleVariance);
    c.speed = get("speed", c.speed);
    c.speedVariance = get("speedVariance", c.speedVariance);
    c.gravity = {get("gravityx", 0), get("gravityy", 0)};
    c.positionVariance = {get("sourcePositionVariancex", 0), get("sourcePositionVariancey", 0)};
    c.startSize = get("startParticleSize", c.startSize);
    c.startSizeVariance = get("startParticleSizeVariance", c.startSizeVariance);
    c.finishSize = get("finishParticleSize", c.finishSize);
    c.finishSizeVariance = get("finishParticleSizeVariance", c.finishSizeVariance);
    c.rotationStart = get("rotationStart", c.rotationStart);
    c.rotationStartVariance = get("rotationStartVariance", c.rotationStartVariance);
    c.rotationEnd = get("rotationEnd", c.rotationEnd);
    c.rotationEndVariance = get("rotationEndVariance", c.rotationEndVariance);
    c.startColor = color("startColor", c.startColor);
    c.startColorVariance = color("startColorVariance", c.startColorVariance);
    c.finishColor = color("finishColor", c.finishColor);
    c.finishColorVariance = color("finishColorVariance", c.finishColorVariance);
    if (auto it = v.strings.find("textureFileName"); it != v.strings.end()) c.textureFile = it->second;
    const auto factor = [&](std::string_view key, BlendFactor fallback) {
        auto it = v.numbers.find(key);
        return it == v.numbers.end() ? fallback
                                     : BlendFunc::factorFromGl(static_cast<int>(std::lround(it->second)), fallback);
    };
    c.blend = {factor("blendFuncSource", c.blend.src), factor("blendFuncDestination", c.blend.dst)};
    return c;
}

// The reason the emitter's numbers cannot be used, if any.
std::optional<std::string> refusal(const Values& v) {
    const auto number = [&v](std::string_view key, double fallback) {
        auto it = v.numbers.find(key);
        return it == v.numbers.end() ? fallback : it->second;
    };
    if (number("emitterType", 0) != 0) return "only gravity emitters (emitterType 0) are supported";
    const double max = number("maxParticles", 0);
    if (max < 0 || max > MaxParticlesLimit) return "maxParticles is out of range";
    if (max > 0 && number("particleLifespan", 1) <= 0) return "particleLifespan must be positive";
    return std::nullopt;
}

}  // namespace

EmitterConfig parseEmitterConfig(std::string_view xml, std::string_view fileForLog) {
    const auto refuse = [fileForLog](const std::string& reason) {
        log("particles: cannot read '%.*s': %s", static_cast<int>(fileForLog.size()), fileForLog.data(),
            reason.c_str());
        return EmitterConfig{};
    };
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return refuse("not XML");
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return refuse("no property-list dictionary");
    Values values;
    if (auto reason = readDict(dict, values)) return refuse(*reason);
    if (auto reason = refusal(values)) return refuse(*reason);
    if (const std::string limited = limit(values); !limited.empty()) {
        log("particles: '%.*s': out of range, limited: %s", static_cast<int>(fileForLog.size()), fileForLog.data(),
            limited.c_str());
    }
    return fromValues(values);
}

EmitterConfig loadEmitterConfig(std::string_view file) {
    auto bytes = director().files().read(file, MaxFileBytes);
    if (auto* reason = std::get_if<std::string>(&bytes)) {
        log("particles: cannot read '%.*s': %s", static_cast<int>(file.size()), file.data(), reason->c_str());
        return EmitterConfig{};
    }
    const FileBytes& text = std::get<FileBytes>(bytes);
    return parseEmitterConfig({reinterpret_cast<const char*>(text.data()), text.size()}, file);
}

}  // namespace stage
