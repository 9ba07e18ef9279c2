#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stage/base/file_locator.h"
#include "stage/base/geometry.h"
#include "stage/render/texture.h"

namespace stage {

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

    explicit TextureCache(const FileLocator& files, std::size_t budgetPixels = DefaultBudgetPixels)
        : files_(files), budgetPixels_(budgetPixels) {}

    [[nodiscard]] std::shared_ptr<const Texture> load(std::string_view name);
    // Drops every picture that nothing else holds any more.
    void removeUnusedTextures();
    void clear();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

    // Told by the director whenever the frame size changes.
    void showOn(Size screen);

private:
    [[nodiscard]] std::optional<std::string> sizeRefusal(int width, int height) const;

    const FileLocator& files_;
    std::size_t budgetPixels_;
    std::size_t largestScreenPixels_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace stage
