/*
 * Simulates an emitter's particles and draws them. From onEnter to onExit the system is registered
 * with the director; update emits, moves and expires particles and reports the areas they touch,
 * and visit paints them. Particles live in the parent's space: emit adds the node's position once,
 * so moving the node later leaves existing particles behind. Damage, bounds and painting share
 * drawn and particleBox, and so agree on which particles count and how far they reach.
 */
#include "stage/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stage/director/director.h"
#include "stage/render/canvas.h"
#include "stage/render/renderer.h"

namespace stage {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;

Color4F operator+(Color4F a, Color4F b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color4F operator-(Color4F a, Color4F b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color4F operator*(Color4F a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Variance can push a channel out of range: red 0.8 with variance 0.5 at spread 1 gives 1.3, held
// to 1.
Color4F clamped(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view file) : ParticleSystem(director().emitters().load(file)) {}

ParticleSystem::ParticleSystem(EmitterConfig config) : config_(std::move(config)) {
    if (!config_.textureFile.empty()) texture_ = director().textureCache().load(config_.textureFile);
    // A negative count cast to size_t would ask for an enormous reserve, hence the floor of 0.
    particles_.reserve(static_cast<std::size_t>(std::max(0, config_.maxParticles)));
}

ParticleSystem::~ParticleSystem() {
    // The director was handed this object by reference in onEnter, so a system destroyed while
    // still running has to withdraw itself.
    if (isRunning()) director().removeParticleSystem(*this);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    director().addParticleSystem(*this);
}

void ParticleSystem::onExit() {
    director().removeParticleSystem(*this);
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // Damage is reported before and after the step: first the places particles are about to leave,
    // including those that expire, then the places they have reached.
    damageParticles();
    if (emitting()) {
        // At this rate a system fills up in about one lifespan: 100 particles living 2 seconds
        // give 50 a second. An update of 0.03 seconds adds 1.5 to the carry, so one particle is
        // emitted and 0.5 waits for the next update.
        const float rate = static_cast<float>(config_.maxParticles) / config_.lifespan;
        // A full system does not save up particles to burst out later.
        if (particles_.size() < static_cast<std::size_t>(config_.maxParticles)) emitCarry_ += dt * rate;
        while (emitCarry_ >= 1 && particles_.size() < static_cast<std::size_t>(config_.maxParticles)) {
            emit();
            emitCarry_ -= 1;
        }
        elapsed_ += dt;
        // A negative duration never ends emission. The test follows the emitting loop, so even a
        // duration of 0 gets one update's worth of particles.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity acts within the same step: from rest,
        // gravity -100 over 0.1 seconds gives velocity -10 and a move of -1. Particles emitted
        // just above take this full step too.
        p.velocity = p.velocity + config_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = p.color + p.colorDelta * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    damageParticles();
}

// particleBox reads texture_ and divides by its width, so its callers test this first.
bool ParticleSystem::drawn(const Particle& p) const {
    return texture_ && !texture_->empty() && p.size > 0 && clamped(p.color).a > 0 && opacity() > 0;
}

Rect ParticleSystem::particleBox(const Particle& p) const {
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    // Half the diagonal of the scaled picture, so the box holds the particle at any rotation. A 30
    // by 40 texture at size 60 is drawn 60 by 80, and the radius is 50.
    const float radius = p.size / w * std::hypot(w, h) / 2;
    return {{p.position.x - radius, p.position.y - radius}, {2 * radius, 2 * radius}};
}

void ParticleSystem::damageParticles() const {
    const auto parentToWorld = shownParentToWorld();
    if (!parentToWorld) return;
    for (const Particle& p : particles_) {
        if (drawn(p)) director().damage(parentToWorld->apply(particleBox(p)));
    }
}

Rect ParticleSystem::paintedBox(const Affine& parentToTarget) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Particle& p : particles_) {
        if (!drawn(p)) continue;
        const Rect b = particleBox(p);
        // The first box replaces the initial zeros; merging with them would stretch the result to
        // the origin.
        x0 = any ? std::min(x0, b.minX()) : b.minX();
        y0 = any ? std::min(y0, b.minY()) : b.minY();
        x1 = any ? std::max(x1, b.maxX()) : b.maxX();
        y1 = any ? std::max(y1, b.maxY()) : b.maxY();
        any = true;
    }
    return any ? parentToTarget.apply(Rect{{x0, y0}, {x1 - x0, y1 - y0}}) : Rect{};
}

void ParticleSystem::emit() {
    // −1 … 1, from the system's own generator so that runs repeat exactly.
    const auto spread = [this] {
        using Generator = decltype(random_);
        constexpr auto range = static_cast<float>(Generator::max() - Generator::min());
        // Maps the generator's lowest value to -1 and its highest to 1.
        return static_cast<float>(random_() - Generator::min()) / range * 2 - 1;
    };
    const auto vary = [&](Color4F base, Color4F variance) {
        return clamped({base.r + variance.r * spread(), base.g + variance.g * spread(), base.b + variance.b * spread(),
                        base.a + variance.a * spread()});
    };
    const EmitterConfig& c = config_;
    Particle p{};
    // Each spread() call takes the next random number, so reordering these statements, or adding a
    // call between them, changes every later value of a repeated run.
    p.life = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
    p.position = position() + Vec2{c.positionVariance.x * spread(), c.positionVariance.y * spread()};
    const float angle = (c.angle + c.angleVariance * spread()) * DegreesToRadians;
    const float speed = c.speed + c.speedVariance * spread();
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // A negative finishSize means the particle keeps its starting size; no random number is drawn
    // in that case.
    const float finish = c.finishSize < 0 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.color = vary(c.startColor, c.startColorVariance);
    const Color4F endColor = vary(c.finishColor, c.finishColorVariance);
    // Turns start-to-end differences into change per second: size 10 to 30 over a life of 2 gives
    // 10. A life of 0 would divide by zero; such a particle gets no change and is erased in the
    // update that emitted it.
    const float perSecond = p.life > 0 ? 1 / p.life : 0;
    p.sizeDelta = (finish - p.size) * perSecond;
    p.rotationDelta = (endRotation - p.rotation) * perSecond;
    p.colorDelta = (endColor - p.color) * perSecond;
    particles_.push_back(p);
}

void ParticleSystem::draw(Canvas&, const Affine&) const {}  // particles are drawn by visit, in the parent's space

void ParticleSystem::visit(Canvas& canvas, const Affine& parentToTarget) const {
    if (!isVisible()) return;
    if (texture_ && !texture_->empty()) {
        const auto w = static_cast<float>(texture_->width());
        const auto h = static_cast<float>(texture_->height());
        const float opacity = static_cast<float>(this->opacity()) / 255;
        for (const Particle& p : particles_) {
            if (!drawn(p) || !canvas.shows(parentToTarget.apply(particleBox(p)))) continue;
            Color4F tint = clamped(p.color);
            tint.a *= opacity;
            // A picture `size` wide, centred on the particle, turned clockwise.
            const float scale = p.size / w;
            const float radians = p.rotation * DegreesToRadians;
            const float cs = std::cos(radians) * scale;
            const float sn = std::sin(radians) * scale;
            // The offset subtracts where the turned and scaled picture's centre would fall,
            // putting that centre on the particle. Unrotated, a 32 by 32 texture at size 16 and
            // position (100, 100) starts at (92, 92).
            const Affine local{
                cs, -sn, sn, cs, p.position.x - (cs * w / 2 + sn * h / 2), p.position.y - (-sn * w / 2 + cs * h / 2)};
            canvas.drawTinted(*texture_, parentToTarget * local, tint, config_.blend);
        }
    }
    // The tree is drawn after the particles, and also when there is no texture to draw them with.
    drawTree(*this, canvas, parentToTarget);
}

}  // namespace stage
