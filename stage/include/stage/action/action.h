#pragma once

#include <memory>

namespace stage {

class Node;

// Something that changes a node over time on the frame clock. An action of d seconds
// started at t is done at the first frame at or after t + d; what is left of the
// frame's time is handed to whatever follows it.
class Action {
public:
    virtual ~Action() = default;

    virtual void start(Node& target) { target_ = &target; }
    // Advances by dt seconds; once done, returns the part of dt that was not needed.
    virtual double advance(double dt) = 0;
    [[nodiscard]] virtual bool done() const = 0;
    [[nodiscard]] Node* target() const { return target_; }

    // Called when the action is removed, perhaps by its own callback while it runs:
    // from then on it must not touch its target again.
    virtual void cancel() { cancelled_ = true; }
    [[nodiscard]] bool cancelled() const { return cancelled_; }

private:
    Node* target_ = nullptr;
    bool cancelled_ = false;
};

// An action with a fixed duration whose effect is a function of progress 0 … 1.
class TimedAction : public Action {
public:
    explicit TimedAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

    void start(Node& target) override;
    double advance(double dt) override;
    [[nodiscard]] bool done() const override { return done_; }
    [[nodiscard]] double duration() const { return duration_; }

    // Applies the effect at `progress` (0 at the start, 1 at the end).
    virtual void update(float progress) = 0;

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Within this many seconds of its end an action counts as done; keeps sums of frame
// times from missing a deadline by rounding.
inline constexpr double TimeEpsilon = 1e-6;

}  // namespace stage
