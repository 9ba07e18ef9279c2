#pragma once

#include "stage/scene/node.h"

namespace stage {

// The root of what the director shows; anchored at its lower-left corner and as
// large as the visible area.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }

    // The scene the player is really looking at: itself, or for a transition its destination.
    [[nodiscard]] virtual Scene* content() { return this; }
    // Advanced once per frame by the director, after timers and actions.
    virtual void step(double /*dt*/) {}
    [[nodiscard]] virtual bool finished() const { return false; }
};

}  // namespace stage
