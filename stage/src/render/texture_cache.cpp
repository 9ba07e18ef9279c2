/*
 * Keeps decoded pictures by name and shares them. load returns a kept one or decodes it on the
 * spot; decodeAhead sets a list of names that decodeSome works through, in slices on the caller's
 * thread or as a batch in a background job. All these ways end in keep, which enters the result in
 * textures_ and counts its pixels. ahead_ holds a second reference to pictures no screen has asked
 * for yet, so that removeUnusedTextures spares them. aheadList_ numbers the lists, so a batch that
 * ends late can tell that its list is gone.
 */
#include "stage/render/texture_cache.h"

#include <algorithm>
#include <variant>

#include "stage/base/log.h"
#include "stage/render/png.h"
#include "stage/render/texture_trim.h"
#include "stage/time/background_work.h"

namespace stage {

// A picture being decoded in slices. The rows read straight from `bytes`, so these must stay
// unchanged while `rows` lives; declared later, `rows` is also destroyed first.
struct TextureCache::Partial {
    std::string name;
    FileBytes bytes;
    std::string failure;  // the file could not be read
    std::unique_ptr<PngRows> rows;
};

TextureCache::TextureCache(const FileLocator& files, std::size_t budgetPixels)
    : files_(files), budgetPixels_(budgetPixels) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<const Texture> TextureCache::load(std::string_view name) {
    auto it = textures_.find(std::string(name));
    // While names are being listed nothing is decoded: each name asked for is noted, repeats
    // included, and a picture not kept yet is answered with one shared empty texture.
    if (listing_) {
        listing_->emplace_back(name);
        static const auto nothing = std::make_shared<const Texture>();
        return it != textures_.end() ? it->second : nothing;
    }
    if (it != textures_.end()) {
        // Dropping this reference lets removeUnusedTextures free the picture once its screen lets
        // go.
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
            // Already decoded, so it only needs holding.
            held.emplace(name, it->second);
        } else {
            toDecode_.push_back(std::move(name));
        }
    }
    // Names are taken from the back, so reversing keeps the order they were given in.
    std::reverse(toDecode_.begin(), toDecode_.end());
    // A half-decoded picture is given up even if the new list names it too; it is then in
    // toDecode_ and starts over.
    partial_.reset();
    ahead_ = std::move(held);
    changesSinceAhead_ = 0;
    ++aheadList_;
}

void TextureCache::decodeSome(std::size_t pixels) {
    std::size_t done = 0;
    // At least one step is taken per call, even for 0 pixels, so repeated calls always get through
    // the list.
    while (done == 0 || done < pixels) {
        if (!partial_) {
            if (toDecode_.empty()) return;
            std::string name = std::move(toDecode_.back());
            toDecode_.pop_back();
            if (textures_.count(name)) continue;
            partial_ = std::make_unique<Partial>();
            partial_->name = std::move(name);
            auto bytes = files_.read(partial_->name, MaxFileBytes);
            if (auto* data = std::get_if<FileBytes>(&bytes)) {
                partial_->bytes = std::move(*data);
                const SizeLimits limits = sizeLimits();
                // The reader takes the header in its constructor, so the size is checked here,
                // against the pixels held at this moment.
                partial_->rows = std::make_unique<PngRows>(
                    partial_->bytes.data(), partial_->bytes.size(),
                    [limits](int width, int height) { return sizeRefusal(limits, width, height); });
            } else {
                partial_->failure = std::get<std::string>(bytes);
            }
            // Opening a file is charged as if it were pixels, so many small files cannot all be
            // opened in one call.
            done += OpenFilePixels;
            continue;
        }
        PngRows* rows = partial_->rows.get();
        // The file could not be read. Its failure is kept under its name like a picture, and the
        // charge of 1 lets a call for 0 pixels end.
        if (!rows) {
            finishPartial();
            done += 1;
            continue;
        }
        // With 10000 pixels left and rows 300 wide this is 33 rows; a row wider than what is left
        // is still decoded whole. A reader that failed on its header has no rows left and gets a
        // slice of 1, and decode then returns true at once.
        const int slice = rowsWithin(pixels > done ? pixels - done : 0, rows->width(), rows->rowsLeft());
        done += static_cast<std::size_t>(slice) * static_cast<std::size_t>(std::max(rows->width(), 1));
        if (rows->decode(slice)) finishPartial();
    }
}

void TextureCache::finishPartial() {
    Decoded decoded{std::move(partial_->name), {}, std::move(partial_->failure)};
    if (partial_->rows) takeResult(partial_->rows->take(), decoded);
    partial_.reset();
    ++decoded_;
    if (textures_.count(decoded.name)) return;  // loaded while it was decoded
    // Copied because keep moves the name out of `decoded`.
    const std::string name = decoded.name;
    ahead_.emplace(name, keep(std::move(decoded)));
}

void TextureCache::decodeSome(BackgroundWork& work, std::size_t pixels) {
    if (!BackgroundWork::threaded()) return decodeSome(pixels);
    constexpr std::string_view Kind = "decode ahead";
    // One batch at a time; the remaining names wait for a later call.
    if (toDecode_.empty() || work.running(Kind)) return;
    std::vector<std::string> batch;
    while (!toDecode_.empty() && batch.size() < FilesPerBatch) {
        if (!textures_.count(toDecode_.back())) batch.push_back(std::move(toDecode_.back()));
        toDecode_.pop_back();
    }
    if (batch.empty()) return;
    // The job has copies of all it reads, so the frame may change the cache meanwhile.
    work.start(std::string(Kind),
               [this, batch = std::move(batch), files = files_, limits = sizeLimits(),
                list = aheadList_]() mutable -> BackgroundWork::Completion {
                   // The limits are the job's own copy and decodeFile adds each picture to them,
                   // so the files of a batch count against the budget together, although
                   // heldPixels_ grows only in the completion. The completion changes the cache
                   // without a lock, so it must run on the thread that uses the cache.
                   auto decoded = std::make_shared<std::vector<Decoded>>();
                   for (std::string& name : batch) decoded->push_back(decodeFile(files, std::move(name), limits));
                   return [this, decoded, list] {
                       for (Decoded& d : *decoded) {
                           const std::string name = d.name;
                           ++decoded_;
                           if (textures_.count(name)) continue;  // loaded while the batch was decoded
                           auto texture = keep(std::move(d));
                           // A picture from a replaced list is still kept, but not held:
                           // removeUnusedTextures may drop it if nobody loads it first.
                           if (list == aheadList_) ahead_.emplace(name, std::move(texture));
                       }
                   };
               });
}

void TextureCache::sceneChanged() {
    // The first change after decodeAhead leaves its list alone; the second drops what is queued,
    // half decoded or held. Finished pictures stay in textures_ until they are removed as unused.
    if (++changesSinceAhead_ < 2) return;
    toDecode_.clear();
    partial_.reset();
    ahead_.clear();
    ++aheadList_;
}

TextureCache::SizeLimits TextureCache::sizeLimits() const {
    // One picture may have four times the pixels of the largest screen seen, 8294400 for
    // 1920x1080, or MinPictureLimit if that is more.
    return {std::max(MinPictureLimit, 4 * largestScreenPixels_), budgetPixels_, heldPixels_};
}

void TextureCache::takeResult(std::variant<Texture, std::string> result, Decoded& into) {
    if (auto* t = std::get_if<Texture>(&result)) {
        into.texture = trimmed(std::move(*t));
        into.texture.makeAlphaTiles();  // a file's picture never changes
    } else {
        into.failure = std::move(std::get<std::string>(result));
    }
}

// Counts the whole picture, not just the stored trim, which is the same measure sizeRefusal
// applies to the size in the header.
std::size_t TextureCache::pixelsOf(const Texture& t) {
    return static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height());
}

std::optional<std::string> TextureCache::sizeRefusal(const SizeLimits& limits, int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (pixels > limits.picture) {
        return size + " pixels, more than the screen can need (" + std::to_string(limits.picture) + ")";
    }
    // Filling the budget exactly is allowed: with 90 of 100 pixels held, 10 more pass and 11 are
    // refused.
    if (limits.decoded + pixels > limits.budget) {
        return size + " pixels would take the decoded pictures over their budget (" + std::to_string(limits.budget) +
               " pixels)";
    }
    return std::nullopt;
}

// Works only from its arguments, so that a background job can call it with copies. `limits` is
// changed so that the next file decoded with it sees this one's pixels.
TextureCache::Decoded TextureCache::decodeFile(const FileLocator& files, std::string name, SizeLimits& limits) {
    Decoded result{std::move(name), {}, {}};
    const auto refusal = [&limits](int width, int height) { return sizeRefusal(limits, width, height); };
    auto bytes = files.read(result.name, MaxFileBytes);
    if (auto* data = std::get_if<FileBytes>(&bytes)) {
        takeResult(decodePngBytes(data->data(), data->size(), refusal), result);
        limits.decoded += pixelsOf(result.texture);
    } else {
        result.failure = std::get<std::string>(bytes);
    }
    return result;
}

std::shared_ptr<const Texture> TextureCache::keep(Decoded decoded) {
    // Each broken file is named once per run, however often the game asks for it.
    if (!decoded.failure.empty() && reported_.insert(decoded.name).second) {
        log("texture: cannot load '%s': %s", decoded.name.c_str(), decoded.failure.c_str());
    }
    // A failed file is kept too, as the texture it was left with, so load finds the name and does
    // not read the file again.
    auto shared = std::make_shared<const Texture>(std::move(decoded.texture));
    // Pixels are counted only when the name is new; otherwise the entry already there stays, and
    // the total with it.
    if (textures_.emplace(std::move(decoded.name), shared).second) heldPixels_ += pixelsOf(*shared);
    return shared;
}

std::shared_ptr<const Texture> TextureCache::decode(std::string_view name) {
    ++decoded_;
    SizeLimits limits = sizeLimits();
    return keep(decodeFile(files_, std::string(name), limits));
}

void TextureCache::showOn(Size screen) {
    // A side that is zero, negative or not a number counts as 0, which leaves the largest screen
    // as it was.
    const auto side = [](float v) { return v > 0 ? static_cast<std::size_t>(std::min(v, 65536.0f)) : 0; };
    const std::size_t pixels = side(screen.width) * side(screen.height);
    largestScreenPixels_ = std::max(largestScreenPixels_, pixels);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [this](const auto& entry) {
        // A count of 1 means only the cache holds it; references in ahead_ or on a screen keep it.
        if (entry.second.use_count() != 1) return false;
        heldPixels_ -= pixelsOf(*entry.second);
        return true;
    });
}

void TextureCache::clear() {
    // A batch still running then finds its list replaced and does not refill ahead_.
    ++aheadList_;
    toDecode_.clear();
    partial_.reset();
    ahead_.clear();
    textures_.clear();
    heldPixels_ = 0;
    // Broken files are logged afresh after a clear.
    reported_.clear();
}

}  // namespace stage
