/*
 * Supplies the timed changes that screens run on nodes, and the wrappers that chain, overlap,
 * repeat or ease them. The simple types say what a given progress means, while TimedAction keeps
 * the time. Starting values wait for start, because a constructor does not know the node yet. Each
 * create returns an owning pointer and a wrapper takes over those it is given, so an action has
 * one owner at a time.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/action/action.h"
#include "stage/base/geometry.h"
#include "stage/render/texture.h"

namespace stage {

using ActionPtr = std::unique_ptr<Action>;
using TimedPtr = std::unique_ptr<TimedAction>;

class MoveTo : public TimedAction {
public:
    MoveTo(double duration, Vec2 to) : TimedAction(duration), to_(to) {}
    static TimedPtr create(double duration, Vec2 to) { return std::make_unique<MoveTo>(duration, to); }
    void start(Node& target) override;
    void update(float progress) override;

private:
    Vec2 from_, to_;
};

// A duration of 0 goes to the goal without a visible shrink: pimpleAnimation ends with create(0,
// 0) to leave a popped pimple at no size.
class ScaleTo : public TimedAction {
public:
    ScaleTo(double duration, float sx, float sy) : TimedAction(duration), toX_(sx), toY_(sy) {}
    static TimedPtr create(double duration, float s) { return std::make_unique<ScaleTo>(duration, s, s); }
    static TimedPtr create(double duration, float sx, float sy) { return std::make_unique<ScaleTo>(duration, sx, sy); }
    void start(Node& target) override;
    void update(float progress) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns to an angle the short way round.
class RotateTo : public TimedAction {
public:
    RotateTo(double duration, float degrees) : TimedAction(duration), to_(degrees) {}
    static TimedPtr create(double duration, float degrees) { return std::make_unique<RotateTo>(duration, degrees); }
    void start(Node& target) override;
    void update(float progress) override;

private:
    // The turn depends on the angle at the start: from 350 to 10 degrees the short way is 20, not
    // -340.
    float from_ = 0, to_, delta_ = 0;
};

class RotateBy : public TimedAction {
public:
    RotateBy(double duration, float degrees) : TimedAction(duration), delta_(degrees) {}
    static TimedPtr create(double duration, float degrees) { return std::make_unique<RotateBy>(duration, degrees); }
    void start(Node& target) override;
    void update(float progress) override;

private:
    float from_ = 0, delta_;
};

// Changes the opacity to a value over the duration.
class FadeTo : public TimedAction {
public:
    FadeTo(double duration, std::uint8_t opacity) : TimedAction(duration), to_(opacity) {}
    static TimedPtr create(double duration, std::uint8_t opacity) {
        return std::make_unique<FadeTo>(duration, opacity);
    }
    void start(Node& target) override;
    void update(float progress) override;

private:
    float from_ = 255, to_;
};

class DelayTime : public TimedAction {
public:
    using TimedAction::TimedAction;
    static TimedPtr create(double duration) { return std::make_unique<DelayTime>(duration); }
    void update(float) override {}
};

// Takes no time, like Hide and CallFunc, so in a Sequence the rest of the frame goes on to the
// next step.
class Show : public TimedAction {
public:
    Show() : TimedAction(0) {}
    static TimedPtr create() { return std::make_unique<Show>(); }
    void update(float) override;
};

class Hide : public TimedAction {
public:
    Hide() : TimedAction(0) {}
    static TimedPtr create() { return std::make_unique<Hide>(); }
    void update(float) override;
};

// The function may remove its own target's actions: ActionManager destroys removed actions only
// after the step, so this object outlives the call.
class CallFunc : public TimedAction {
public:
    explicit CallFunc(std::function<void()> fn) : TimedAction(0), fn_(std::move(fn)) {}
    static TimedPtr create(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
    void update(float) override;

private:
    std::function<void()> fn_;
};

// Shows a list of picture files on a sprite, `delay` seconds each, once.
class Animate : public TimedAction {
public:
    // Two frames at 0.2 seconds, as the cutter uses, last 0.4 seconds in all.
    Animate(std::vector<std::string> frames, double delay);
    static TimedPtr create(std::vector<std::string> frames, double delay) {
        return std::make_unique<Animate>(std::move(frames), delay);
    }
    void start(Node& target) override;
    void update(float progress) override;

private:
    std::vector<std::string> frames_;
    std::vector<std::shared_ptr<const Texture>> textures_;  // kept so a purge cannot drop them
    int shown_ = -1;
};

// Runs its steps one after another.
class Sequence : public TimedAction {
public:
    explicit Sequence(std::vector<TimedPtr> steps);
    template <class... A>
    static TimedPtr create(A&&... steps) {
        // The steps are pushed one by one, in the order written, because an initializer list would
        // have to copy them and a unique_ptr cannot be copied. For the same reason callers must
        // pass temporaries or moved pointers.
        std::vector<TimedPtr> list;
        (list.push_back(std::forward<A>(steps)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    void start(Node& target) override;
    double advance(double dt) override;
    void cancel() override;
    // Finished means that the index has passed the last step, so a Sequence without steps is done
    // from the beginning.
    [[nodiscard]] bool done() const override { return index_ >= steps_.size(); }
    void update(float progress) override;  // jumps: applies every step up to progress

private:
    std::vector<TimedPtr> steps_;
    std::size_t index_ = 0;
};

// Runs its parts together; done when the longest is.
class Spawn : public TimedAction {
public:
    explicit Spawn(std::vector<TimedPtr> parts);
    template <class... A>
    static TimedPtr create(A&&... parts) {
        std::vector<TimedPtr> list;
        (list.push_back(std::forward<A>(parts)), ...);
        return std::make_unique<Spawn>(std::move(list));
    }
    void start(Node& target) override;
    double advance(double dt) override;
    void cancel() override;
    // With parts of 1 and 3 seconds this turns true after 3.
    [[nodiscard]] bool done() const override;
    void update(float progress) override;

private:
    std::vector<TimedPtr> parts_;
};

// Starts its inner action again each time it ends, carrying over the spare time.
class RepeatForever : public Action {
public:
    explicit RepeatForever(TimedPtr inner) : inner_(std::move(inner)) {}
    // Returns an ActionPtr, since an endless action has no fixed duration; it therefore cannot be
    // a step of a Sequence or a part of a Spawn.
    static ActionPtr create(TimedPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }
    void start(Node& target) override;
    double advance(double dt) override;
    void cancel() override;
    // Never done, so it runs until it is removed or its node goes.
    [[nodiscard]] bool done() const override { return false; }

private:
    TimedPtr inner_;
};

// Eases its inner action with a back-out curve: a short overshoot, then settling.
class EaseBackOut : public TimedAction {
public:
    explicit EaseBackOut(TimedPtr inner);
    static TimedPtr create(TimedPtr inner) { return std::make_unique<EaseBackOut>(std::move(inner)); }
    void start(Node& target) override;
    void cancel() override;
    // The curve passes 1 before it settles, so the inner action is briefly given a progress above
    // 1; that makes the overshoot.
    void update(float progress) override;

private:
    TimedPtr inner_;
};

}  // namespace stage
