#include "stage/render/texture_cache.h"

#include <algorithm>
#include <variant>

#include "stage/base/log.h"
#include "stage/render/png.h"
#include "stage/render/texture_trim.h"

namespace stage {

std::shared_ptr<const Texture> TextureCache::load(std::string_view name) {
    auto it = textures_.find(std::string(name));
    if (listing_) {
        listing_->emplace_back(name);
        static const auto nothing = std::make_shared<const Texture>();
        return it != textures_.end() ? it->second : nothing;
    }
    if (it != textures_.end()) {
        ahead_.erase(it->first);  // its screen holds it now
        return it->second;
    }
    return decode(name);
}

void TextureCache::decodeAhead(std::vector<std::string> names) {
    std::unordered_map<std::string, std::shared_ptr<const Texture>> held;
    toDecode_.clear();
    for (std::string& name : names) {
        if (auto it = textures_.find(name); it != textures_.end()) {
            held.emplace(name, it->second);
        } else {
            toDecode_.push_back(std::move(name));
        }
    }
    std::reverse(toDecode_.begin(), toDecode_.end());
    ahead_ = std::move(held);
    changesSinceAhead_ = 0;
}

void TextureCache::decodeSome(std::size_t pixels) {
    std::size_t done = 0;
    while (!toDecode_.empty() && (done == 0 || done < pixels)) {
        const std::string name = std::move(toDecode_.back());
        toDecode_.pop_back();
        if (textures_.count(name)) continue;
        auto texture = decode(name);
        // A file costs some work however small its picture: reading, the decoder's set-up.
        constexpr std::size_t PerFile = 1u << 13;
        done += PerFile +
                static_cast<std::size_t>(texture->trim().width) * static_cast<std::size_t>(texture->trim().height);
        ahead_.emplace(name, std::move(texture));
    }
}

void TextureCache::sceneChanged() {
    if (++changesSinceAhead_ < 2) return;
    toDecode_.clear();
    ahead_.clear();
}

std::shared_ptr<const Texture> TextureCache::decode(std::string_view name) {
    ++decoded_;
    std::string failure;
    Texture texture;
    auto bytes = files_.read(name, MaxFileBytes);
    if (auto* data = std::get_if<FileBytes>(&bytes)) {
        auto decoded = decodePngBytes(data->data(), data->size(),
                                      [this](int width, int height) { return sizeRefusal(width, height); });
        if (auto* t = std::get_if<Texture>(&decoded)) {
            texture = trimmed(std::move(*t));
        } else {
            failure = std::get<std::string>(decoded);
        }
    } else {
        failure = std::get<std::string>(bytes);
    }
    // Each broken file is named once per run, however often the game asks for it.
    if (!failure.empty() && reported_.insert(std::string(name)).second) {
        log("texture: cannot load '%.*s': %s", static_cast<int>(name.size()), name.data(), failure.c_str());
    }
    auto shared = std::make_shared<const Texture>(std::move(texture));
    textures_.emplace(std::string(name), shared);
    return shared;
}

std::optional<std::string> TextureCache::sizeRefusal(int width, int height) const {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::size_t limit = std::max(MinPictureLimit, 4 * largestScreenPixels_);
    if (pixels > limit) return size + " pixels, more than the screen can need (" + std::to_string(limit) + ")";
    std::size_t decoded = 0;
    for (const auto& [file, texture] : textures_) {
        decoded += static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height());
    }
    if (decoded + pixels > budgetPixels_) {
        return size + " pixels would take the decoded pictures over their budget (" + std::to_string(budgetPixels_) +
               " pixels)";
    }
    return std::nullopt;
}

void TextureCache::showOn(Size screen) {
    const auto side = [](float v) { return v > 0 ? static_cast<std::size_t>(std::min(v, 65536.0f)) : 0; };
    const std::size_t pixels = side(screen.width) * side(screen.height);
    largestScreenPixels_ = std::max(largestScreenPixels_, pixels);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::clear() {
    toDecode_.clear();
    ahead_.clear();
    textures_.clear();
    reported_.clear();
}

}  // namespace stage
