#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "stage/input/touch.h"

namespace stage {

class Node;

// Hands touches to the listeners attached to nodes of the running scene, the node
// drawn on top first.
class TouchDispatcher {
public:
    void add(Node& node, TouchListener listener);
    void removeAllFor(const Node& node);
    [[nodiscard]] std::size_t size() const { return listeners_.size(); }
    // Whether a touch that a listener took is still down.
    [[nodiscard]] bool anyHeld() const { return !claims_.empty(); }

    void began(int id, Vec2 location, Node* scene);
    void moved(int id, Vec2 location);
    void ended(int id, Vec2 location);
    void cancelled(int id, Vec2 location);
    // Cancels every touch in progress (a scene change, the app going away).
    void cancelAll();
    void clear();

private:
    struct Entry {
        std::uint64_t id;
        Node* node;
        std::shared_ptr<TouchListener> listener;
    };
    struct Claim {
        Touch touch;
        std::vector<std::uint64_t> claimers;
    };
    void finish(int id, Vec2 location, bool cancel);
    [[nodiscard]] std::shared_ptr<TouchListener> find(std::uint64_t id) const;

    std::vector<Entry> listeners_;
    std::map<int, Claim> claims_;
    std::uint64_t nextId_ = 1;
};

}  // namespace stage
