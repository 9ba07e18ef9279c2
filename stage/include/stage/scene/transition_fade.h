#pragma once

#include <memory>

#include "stage/scene/scene.h"

namespace stage {

// Fades the old scene to black over the first half and the new one out of black over
// the second half. The old scene stops where it is (its timers and actions end with it);
// the new one runs from the start. Touches are not delivered while it lasts.
class TransitionFade : public Scene {
public:
    TransitionFade(float duration, std::unique_ptr<Scene> destination);
    static std::unique_ptr<TransitionFade> create(float duration, std::unique_ptr<Scene> destination) {
        return std::make_unique<TransitionFade>(duration, std::move(destination));
    }

    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] Scene* destination() const { return destination_.get(); }
    [[nodiscard]] Scene* content() override { return destination_.get(); }

    // Called by the director when the transition takes the stage.
    void beginWith(std::unique_ptr<Scene> outgoing);
    // Hands the destination back once the transition is over.
    std::unique_ptr<Scene> releaseDestination();

    // The scene on show and the opacity of the black over it: what visit() draws.
    [[nodiscard]] const Scene* shown() const;
    [[nodiscard]] float veil() const;

    void step(double dt) override;
    [[nodiscard]] bool finished() const override { return elapsed_ >= duration_; }
    void onEnter() override;
    void onExit() override;
    void visit(Canvas& canvas, const Affine& parentToTarget) const override;

private:
    float duration_;
    double elapsed_ = 0;
    std::unique_ptr<Scene> outgoing_;
    std::unique_ptr<Scene> destination_;
};

}  // namespace stage
