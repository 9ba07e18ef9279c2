/*
 * Routes each touch to the listeners that claimed it when it began. began() offers it to listeners
 * of running nodes in the scene, front to back, and keeps the ids of those whose onBegan returns
 * true; moved(), ended() and cancelled() then reach only those. Claims hold ids and look them up
 * again before each callback, so a listener removed midway simply stops hearing.
 */
#include "stage/input/touch_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "stage/scene/node.h"

namespace stage {
namespace {

// Nodes in drawing order, the same walk the renderer makes.
void collectInDrawingOrder(Node& node, std::vector<Node*>& out) {
    const auto& children = node.children();
    std::size_t i = 0;
    // Relies on children being sorted by z: with z values -1, 0, 2 the first is walked before the
    // node, the others after it.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collectInDrawingOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) collectInDrawingOrder(*children[i], out);
}

}  // namespace

void TouchDispatcher::add(Node& node, TouchListener listener) {
    // Ids only count up, so an old claim can't match a listener added later.
    listeners_.push_back({nextId_++, &node, std::make_shared<TouchListener>(std::move(listener))});
}

void TouchDispatcher::removeAllFor(const Node& node) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.node == &node; });
}

std::shared_ptr<TouchListener> TouchDispatcher::find(std::uint64_t id) const {
    for (const auto& e : listeners_) {
        if (e.id == id) return e.listener;
    }
    return nullptr;
}

void TouchDispatcher::began(int id, Vec2 location, Node* scene) {
    // An id that is still claimed is cancelled first, so its old listeners get a closing call.
    if (claims_.count(id)) finish(id, location, true);
    if (!scene || listeners_.empty()) return;

    std::vector<Node*> order;
    collectInDrawingOrder(*scene, order);
    std::unordered_map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

    // Top-most first; among listeners of one node, the one added first.
    std::vector<const Entry*> candidates;
    for (const auto& e : listeners_) {
        if (rank.count(e.node) && e.node->isRunning()) candidates.push_back(&e);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Entry* a, const Entry* b) { return rank[a->node] > rank[b->node]; });
    // Callbacks may add or remove listeners, which would leave the Entry pointers dangling; the
    // shared pointers also keep a listener alive while it runs.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<TouchListener>>> ordered;
    for (const Entry* e : candidates) ordered.emplace_back(e->id, e->listener);

    Claim claim{{id, location, location, location}, {}};
    for (auto& [listenerId, listener] : ordered) {
        // A listener removed by an earlier callback of this touch is skipped.
        if (!find(listenerId)) continue;
        if (listener->onBegan && listener->onBegan(claim.touch)) {
            claim.claimers.push_back(listenerId);
            // Only a claim swallows: a listener that returned false lets the touch go on to those
            // below.
            if (listener->swallow) break;
        }
    }
    if (!claim.claimers.empty()) claims_[id] = std::move(claim);
}

void TouchDispatcher::moved(int id, Vec2 location) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    // Copied because a callback may end this touch and erase the entry.
    const Touch touch = it->second.touch;
    const std::vector<std::uint64_t> claimers = it->second.claimers;
    for (std::uint64_t listenerId : claimers) {
        if (auto listener = find(listenerId); listener && listener->onMoved) listener->onMoved(touch);
    }
}

void TouchDispatcher::ended(int id, Vec2 location) { finish(id, location, false); }

void TouchDispatcher::cancelled(int id, Vec2 location) { finish(id, location, true); }

void TouchDispatcher::finish(int id, Vec2 location, bool cancel) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    // Taken out before any callback, so a nested finish for this id finds nothing and nobody is
    // told twice.
    Claim claim = std::move(it->second);
    claims_.erase(it);
    claim.touch.previousLocation = claim.touch.location;
    claim.touch.location = location;
    for (std::uint64_t listenerId : claim.claimers) {
        auto listener = find(listenerId);
        if (!listener) continue;
        auto& handler = cancel ? listener->onCancelled : listener->onEnded;
        if (handler) handler(claim.touch);
    }
}

void TouchDispatcher::cancelAll() {
    // finish() erases the claim, which ends the loop; begin() is read afresh because callbacks may
    // change the map.
    while (!claims_.empty()) {
        const auto& [id, claim] = *claims_.begin();
        finish(id, claim.touch.location, true);
    }
}

// Drops claims silently: unlike cancelAll(), no onCancelled is called.
void TouchDispatcher::clear() {
    listeners_.clear();
    claims_.clear();
}

}  // namespace stage
