#include "render/scaled_copies.h"

namespace stage {

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.generation * 0x9E3779B97F4A7C15ull;
    for (const int v : {k.source.x0, k.source.y0, k.source.x1, k.source.y1, k.width, k.height,
                        int(k.flipX) * 2 + int(k.flipY), k.kept.x0, k.kept.y0, k.kept.x1, k.kept.y1})
        h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h);
}

ScaledCopies::Entry* ScaledCopies::lookup(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    found->second->lastUsed = frame_;
    // Splicing relinks the node without moving it, so the iterator held in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &entries_.front();
}

void ScaledCopies::remember(const Key& key) {
    entries_.push_front({key, nullptr, frame_});
    index_.emplace(key, entries_.begin());
}

void ScaledCopies::erase(std::list<Entry>::iterator it) {
    bytes_ -= size(it->copy.get());
    // The key is read from the list entry, so the index must let go before the entry is destroyed.
    index_.erase(it->key);
    entries_.erase(it);
}

void ScaledCopies::trim() {
    // Never drops the front entry, which is the copy just made.
    for (auto it = std::prev(entries_.end()); bytes_ > budget_ && it != entries_.begin();) {
        erase(it--);
    }
}

void ScaledCopies::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void ScaledCopies::serveFrame(int width, int height) {
    keepCopies_ = KeepFrameCopies;
    if (fixedBudget_ || width <= 0 || height <= 0) return;
    budget_ = BudgetFrames * static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    trim();
}

void ScaledCopies::nextFrame() {
    ++frame_;
    // Most recently used first: what has gone unused longest is at the back. Records
    // go no later than copies, so the walk stops at the first entry kept either way.
    for (auto it = entries_.end(); it != entries_.begin();) {
        --it;
        const std::uint64_t unused = frame_ - it->lastUsed;
        if (unused <= KeepFrames) break;
        if (it->copy && unused <= keepCopies_) continue;
        erase(it++);
    }
}

ScaledCopies& scaledCopies() {
    static ScaledCopies instance;
    return instance;
}

}  // namespace stage
