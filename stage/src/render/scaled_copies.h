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
// frame (an animation) costs nothing but a small record. Records unused for a few frames
// go, and so do the least recently used copies beyond a memory budget. Copies that serve
// a frame stay much longer: a background that cycles through its pictures finds each
// one's copy again rather than scaling it inside a frame, twice.
class ScaledCopies {
public:
    // Records, and the copies of a set that serves no frame (render textures, screenshots):
    // those draw a picture from its copy or directly to slightly different pixels, which
    // they keep, so their rules stay as they were.
    static constexpr std::uint64_t KeepFrames = 4;
    // Two seconds at 60 frames a second, longer where frames are composed less often.
    static constexpr std::uint64_t KeepFrameCopies = 120;
    // A frame's copies keep to this many frames of its pixels: a scene's backgrounds and
    // an animation's pictures, and through a fade the next scene's.
    static constexpr std::size_t BudgetFrames = 8;
    static constexpr std::size_t DefaultBudgetBytes = std::size_t{96} << 20;  // a dozen full-screen copies

    ScaledCopies() = default;
    // A budget given is kept to, even for a frame.
    explicit ScaledCopies(std::size_t budgetBytes) : budget_(budgetBytes), fixedBudget_(true) {}

    // The frame these copies are drawn into, exactly (see Canvas): they keep copies for
    // KeepFrameCopies frames and, unless given one, a budget of BudgetFrames of its size.
    void serveFrame(int width, int height);
    [[nodiscard]] std::size_t budget() const { return budget_; }

    struct Key {
        std::uint64_t generation;  // identifies the picture's content in the whole process
        PixelRect source;          // the part of it, in its rows
        int width, height;         // the size it is scaled to
        bool flipX, flipY;
        PixelRect kept;  // the part of the scaled picture that is copied (the rest is transparent)
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The copy for `key`, or null when it should be drawn directly this time. When a
    // copy is due, `make` writes every pixel of the texture it is given, which holds
    // nothing to keep (it is not cleared first: a full-screen copy is large). A copy let go of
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
            const int w = key.kept.width(), h = key.kept.height();
            auto copy = std::make_shared<Texture>(Texture::forOverwrite(w, h, {0, 0, w, h}));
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
    std::size_t budget_ = DefaultBudgetBytes;
    bool fixedBudget_ = false;
    std::uint64_t keepCopies_ = KeepFrames;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

// The one set of copies every canvas shares (pictures are drawn into many targets).
[[nodiscard]] ScaledCopies& scaledCopies();

}  // namespace stage
