#include "stage/render/texture_cache.h"

#include <variant>

#include "stage/base/log.h"
#include "stage/render/png.h"
#include "stage/render/texture_trim.h"

namespace stage {

std::shared_ptr<const Texture> TextureCache::load(std::string_view name) {
    if (auto it = textures_.find(std::string(name)); it != textures_.end()) return it->second;

    std::string failure;
    Texture texture;
    if (auto path = files_.resolve(name)) {
        auto decoded = decodePng(*path);
        if (auto* t = std::get_if<Texture>(&decoded)) {
            texture = trimmed(std::move(*t));
        } else {
            failure = std::get<std::string>(decoded);
        }
    } else {
        failure = "outside the resource folder";
    }
    // Each broken file is named once per run, however often the game asks for it.
    if (!failure.empty() && reported_.insert(std::string(name)).second) {
        log("texture: cannot load '%.*s': %s", static_cast<int>(name.size()), name.data(), failure.c_str());
    }
    auto shared = std::make_shared<const Texture>(std::move(texture));
    textures_.emplace(std::string(name), shared);
    return shared;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::clear() {
    textures_.clear();
    reported_.clear();
}

}  // namespace stage
