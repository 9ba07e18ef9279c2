#include "render/scaled_copies.h"

namespace stage {

ScaledCopies::Entry* ScaledCopies::lookup(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            it->lastUsed = frame_;
            entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
    }
    return nullptr;
}

void ScaledCopies::remember(const Key& key) { entries_.push_front({key, Texture{}, frame_}); }

void ScaledCopies::trim() {
    // Never drops the front entry, which is the copy just made.
    for (auto it = std::prev(entries_.end()); bytes_ > BudgetBytes && it != entries_.begin();) {
        auto doomed = it--;
        bytes_ -= size(doomed->copy);
        entries_.erase(doomed);
    }
}

void ScaledCopies::nextFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const Entry& e) {
        const bool stale = frame_ - e.lastUsed > KeepFrames;
        if (stale) bytes_ -= size(e.copy);
        return stale;
    });
}

void ScaledCopies::clear() {
    entries_.clear();
    bytes_ = 0;
}

ScaledCopies& scaledCopies() {
    static ScaledCopies instance;
    return instance;
}

}  // namespace stage
