#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stage/base/file_locator.h"
#include "stage/render/texture.h"

namespace stage {

// Decodes each picture file once and shares it. A missing or broken file is logged
// once and gives an empty (0 × 0) picture, so the game goes on.
class TextureCache {
public:
    explicit TextureCache(const FileLocator& files) : files_(files) {}

    [[nodiscard]] std::shared_ptr<const Texture> load(std::string_view name);
    // Drops every picture that nothing else holds any more.
    void removeUnusedTextures();
    void clear();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    const FileLocator& files_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace stage
