#pragma once

#include <memory>
#include <vector>

#include "stage/action/action.h"

namespace stage {

class Node;

// Steps every running action once per frame. Actions end with their node; removing
// them while one is being stepped is safe, because they are destroyed after the step.
class ActionManager {
public:
    Action* add(Node& target, std::unique_ptr<Action> action, double now);
    void removeAllFor(const Node& target);
    [[nodiscard]] std::size_t countFor(const Node& target) const;
    [[nodiscard]] std::size_t size() const;
    // Actions that step in the next frame: those of nodes in the running scene.
    [[nodiscard]] bool anyRunning() const;
    void update(double now);
    void clear();

private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        double last;
    };
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Action>> graveyard_;
    bool updating_ = false;
};

}  // namespace stage
