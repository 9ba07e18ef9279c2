#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "stage/base/color.h"
#include "stage/render/blend_func.h"
#include "stage/render/texture.h"
#include "stage/scene/node.h"

namespace stage {

// What an emitter does, read from a particle-designer .plist file.
struct EmitterConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds of emitting; -1 forever
    float lifespan = 1, lifespanVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, 0 to the right, 90 up
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 16, startSizeVariance = 0;
    float finishSize = 16, finishSizeVariance = 0;  // negative: same as the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    std::string textureFile;
    BlendFunc blend = BlendFunc::Premultiplied;
};

// Reads an emitter from a .plist; a missing or malformed file is logged and gives an
// emitter that emits nothing.
[[nodiscard]] EmitterConfig loadEmitterConfig(std::string_view file);
[[nodiscard]] EmitterConfig parseEmitterConfig(std::string_view xml, std::string_view fileForLog);

// Particles are emitted at the emitter's position and then live in its parent's space.
// Stepped on the frame clock while the system is in the running scene.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string_view file);
    explicit ParticleSystem(EmitterConfig config);
    ~ParticleSystem() override;
    static std::unique_ptr<ParticleSystem> create(std::string_view file) {
        return std::make_unique<ParticleSystem>(file);
    }

    void update(float dt);
    // False once a finite duration has passed (live particles still fade out).
    [[nodiscard]] bool isActive() const { return active_; }
    // Still giving out new particles: active, and allowed to have any.
    [[nodiscard]] bool emitting() const { return active_ && config_.maxParticles > 0; }
    [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
    [[nodiscard]] const EmitterConfig& config() const { return config_; }

    void onEnter() override;
    void onExit() override;
    void draw(Canvas& canvas, const Affine& toTarget) const override;
    void visit(Canvas& canvas, const Affine& parentToTarget) const override;
    // The particles' extent: they live in the parent's space.
    [[nodiscard]] Rect paintedBox(const Affine& parentToTarget) const override;
    [[nodiscard]] std::string pictureName() const override { return config_.textureFile; }

private:
    struct Particle {
        Vec2 position, velocity;
        float life, age;
        float size, sizeDelta;
        float rotation, rotationDelta;
        Color4F color, colorDelta;
    };
    void emit();
    // The box a particle's picture covers, turned any way, in the parent's space.
    [[nodiscard]] Rect particleBox(const Particle& p) const;
    [[nodiscard]] bool drawn(const Particle& p) const;
    void damageParticles() const;

    EmitterConfig config_;
    std::shared_ptr<const Texture> texture_;
    std::vector<Particle> particles_;
    float emitCarry_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    std::minstd_rand random_{12345};
};

}  // namespace stage
