#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "stage/base/file_locator.h"
#include "stage/base/geometry.h"
#include "stage/render/texture.h"

namespace stage {

class BackgroundWork;

// Decodes a picture file when it is first asked for and shares it while anything holds
// it: whenever a scene goes, the director drops the pictures that nothing holds any more,
// so memory follows what is on show. A picture keeps only its visible pixels (trimmed).
// A missing or broken file is logged once per run and gives an empty (0 × 0) picture,
// so the game goes on.
//
// Picture files are untrusted: a small file can declare a huge picture. A picture may
// have at most four times the pixels of the largest screen it is shown on (always at
// least MinPictureLimit), and all decoded pictures together at most the budget.
class TextureCache {
public:
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    static constexpr std::size_t MinPictureLimit = 2048 * 2048;
    static constexpr std::size_t DefaultBudgetPixels = 256u << 20;  // 1 GiB decoded

    explicit TextureCache(const FileLocator& files, std::size_t budgetPixels = DefaultBudgetPixels);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    [[nodiscard]] std::shared_ptr<const Texture> load(std::string_view name);

    // The pictures the next screen will load, decoded a slice a frame (decodeSome) while the
    // screen before is shown, so that opening it decodes nothing. A new list replaces the
    // one before; the pictures are held until loaded, or until the second scene change
    // after the list was given, whichever is first: none are kept for a screen not next.
    void decodeAhead(std::vector<std::string> names);
    // While one lives, load() decodes nothing: it notes the name and gives an empty picture
    // of no size, so that a build made then lists the pictures it will load.
    class Listing {
    public:
        explicit Listing(TextureCache& cache) : cache_(cache) { cache_.listing_ = &names_; }
        ~Listing() { cache_.listing_ = nullptr; }
        Listing(const Listing&) = delete;
        Listing& operator=(const Listing&) = delete;
        [[nodiscard]] std::vector<std::string> names() && { return std::move(names_); }

    private:
        TextureCache& cache_;
        std::vector<std::string> names_;
    };

    // Decodes the list's pictures until about `pixels` pixels are decoded, going on from
    // where the last call stopped, in the middle of a picture if need be (at least a row,
    // or opening a file).
    void decodeSome(std::size_t pixels);
    // Where work has threads, decodes the list off the frame instead, a batch of files at a
    // time, each batch held by the cache from the frame that completes it; where it has
    // none, decodeSome(pixels). Called once a frame; the cache outlives the work's completions.
    void decodeSome(BackgroundWork& work, std::size_t pixels);
    // Files in a batch decoded off the frame.
    static constexpr std::size_t FilesPerBatch = 16;
    // Told by the director whenever a scene goes.
    void sceneChanged();
    // Pictures decoded since the start, ahead or when loaded.
    [[nodiscard]] std::uint64_t decodedCount() const { return decoded_; }

    // Drops every picture that nothing else holds any more.
    void removeUnusedTextures();
    void clear();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

    // Told by the director whenever the frame size changes.
    void showOn(Size screen);

private:
    // What a picture's declared size is checked against; `decoded` counts the pixels of the
    // pictures held, and those decoded since in the same batch.
    struct SizeLimits {
        std::size_t picture, budget, decoded;
    };
    // A file read and decoded, or why not: made on any thread.
    struct Decoded {
        std::string name;
        Texture texture;
        std::string failure;
    };
    // The picture being decoded a slice at a time, its file's bytes beside it.
    struct Partial;
    [[nodiscard]] SizeLimits sizeLimits() const;
    void finishPartial();
    [[nodiscard]] static std::optional<std::string> sizeRefusal(const SizeLimits& limits, int width, int height);
    [[nodiscard]] static Decoded decodeFile(const FileLocator& files, std::string name, SizeLimits& limits);
    // A decoder's picture, trimmed, or why there is none.
    static void takeResult(std::variant<Texture, std::string> result, Decoded& into);
    [[nodiscard]] static std::size_t pixelsOf(const Texture& t);
    // Takes a decoded file into the cache, naming a broken one once.
    std::shared_ptr<const Texture> keep(Decoded decoded);
    // Decodes the file into the cache.
    std::shared_ptr<const Texture> decode(std::string_view name);

    const FileLocator& files_;
    std::size_t budgetPixels_;
    std::size_t largestScreenPixels_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::size_t heldPixels_ = 0;  // of textures_, kept as it changes: every decode is checked against it
    std::set<std::string, std::less<>> reported_;
    std::vector<std::string> toDecode_;  // the list's pictures not decoded yet, last first
    std::unique_ptr<Partial> partial_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> ahead_;  // decoded, not yet loaded
    int changesSinceAhead_ = 0;
    unsigned long aheadList_ = 0;  // which list is being decoded: one a batch belongs to may have gone
    std::vector<std::string>* listing_ = nullptr;
    std::uint64_t decoded_ = 0;
};

}  // namespace stage
