#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "stage/render/pixel_rect.h"
#include "stage/render/texture.h"

namespace stage {

// Pictures drawn at the same scale frame after frame are scaled once and then copied.
// A copy is made the second time its key is asked for, so a scale that changes every
// frame (an animation) costs nothing but a small record. Copies and records unused for
// a few frames go, and so do the least recently used copies beyond a memory budget.
class ScaledCopies {
public:
    static constexpr std::uint64_t KeepFrames = 4;
    static constexpr std::size_t DefaultBudgetBytes = std::size_t{96} << 20;  // a dozen full-screen copies

    explicit ScaledCopies(std::size_t budgetBytes = DefaultBudgetBytes) : budget_(budgetBytes) {}

    struct Key {
        std::uint64_t generation;  // identifies the picture's content in the whole process
        PixelRect source;          // the part of it, in its rows
        int width, height;         // the size it is scaled to
        bool flipX, flipY;
        PixelRect kept;  // the part of the scaled picture that is copied (the rest is transparent)
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The copy for `key`, or null when it should be drawn directly this time. When a
    // copy is due, `make` fills the (transparent) texture it is given. A copy let go of
    // (beyond the budget, or unused) lives on while someone holds it: a draw still to run.
    template <class Make>
    std::shared_ptr<const Texture> find(const Key& key, Make&& make) {
        // Absurd scales (a broken particle file) are drawn directly, clipped, never copied.
        if (static_cast<double>(key.kept.width()) * key.kept.height() * 4 > static_cast<double>(budget_) / 2)
            return nullptr;
        Entry* e = lookup(key);
        if (!e) {
            remember(key);
            return nullptr;
        }
        if (!e->copy) {
            auto copy = std::make_shared<Texture>(key.kept.width(), key.kept.height());
            make(*copy);
            e->copy = std::move(copy);
            bytes_ += size(e->copy.get());
            trim();
        }
        return e->copy;
    }

    // Called once per composed frame (at a clear).
    void nextFrame();
    void clear();
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Texture> copy;  // null until the key has been asked for twice
        std::uint64_t lastUsed;
    };
    static std::size_t size(const Texture* t) {
        return t ? static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4 : 0;
    }
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    Entry* lookup(const Key& key);
    void remember(const Key& key);
    void erase(std::list<Entry>::iterator it);
    void trim();

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t budget_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

// The one set of copies every canvas shares (pictures are drawn into many targets).
[[nodiscard]] ScaledCopies& scaledCopies();

}  // namespace stage
