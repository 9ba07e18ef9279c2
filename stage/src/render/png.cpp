#include "stage/render/png.h"

#include <spng.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "render/png_row_reader.h"
#include "stage/base/log.h"
#include "stage/base/new_file.h"

namespace stage {
namespace {

std::uint32_t premultiply(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(rgba[0]) << 16 | mul(rgba[1]) << 8 | mul(rgba[2]);
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A cropped picture's place: the whole picture's size (vpAg, the virtual page) and where
// the stored pixels lie on it (oFFs, in pixels). Both come before the first IDAT.
struct Page {
    std::uint32_t width = 0, height = 0;
    std::int64_t x = 0, y = 0;
    bool offsetInPixels = true;
};

std::optional<Page> findPage(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Signature = 8;
    std::optional<Page> page;
    Page offset;
    for (std::size_t at = Signature; size >= 12 && at <= size - 12;) {
        const std::uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;  // spng reports the truncation
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = data + at + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        if (length == 9 && std::memcmp(type, "vpAg", 4) == 0) {
            page = Page{bigEndian(body), bigEndian(body + 4)};
        } else if (length == 9 && std::memcmp(type, "oFFs", 4) == 0) {
            offset.x = static_cast<std::int32_t>(bigEndian(body));
            offset.y = static_cast<std::int32_t>(bigEndian(body + 4));
            offset.offsetInPixels = body[8] == 0;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // An offset without a page places a layer on a canvas we do not know of: read it whole.
    if (page) {
        page->x = offset.x;
        page->y = offset.y;
        page->offsetInPixels = offset.offsetInPixels;
    }
    return page;
}

// Where the stored pixels go in the whole picture, or the reason the page is refused.
std::variant<Texture::Area, std::string> placeOnPage(const Page& page, int width, int height) {
    const std::string stored = std::to_string(width) + "x" + std::to_string(height);
    const std::string whole = std::to_string(page.width) + "x" + std::to_string(page.height);
    if (page.width == 0 || page.height == 0 || page.width > MaxPictureSide || page.height > MaxPictureSide) {
        return "page " + whole + " out of range (1 to " + std::to_string(MaxPictureSide) + " pixels a side)";
    }
    if (!page.offsetInPixels) return std::string("offset not in pixels");
    if (page.x < 0 || page.y < 0 || page.x + width > page.width || page.y + height > page.height) {
        return stored + " pixels at " + std::to_string(page.x) + "," + std::to_string(page.y) + " outside the page " +
               whole;
    }
    return Texture::Area{static_cast<int>(page.x), static_cast<int>(page.y), width, height};
}

// Each row premultiplied into a texture of the picture's size: the whole page when it is
// stored cropped, the stored pixels kept where they lie on it.
class WholePicture final : public PngRowSink {
public:
    WholePicture(const void* data, std::size_t size, PictureSizeCheck check)
        : data_(static_cast<const std::uint8_t*>(data)), size_(size), check_(std::move(check)) {}

    std::optional<std::string> begin(int storedWidth, int storedHeight) override {
        storedWidth_ = storedWidth;
        int width = storedWidth, height = storedHeight;
        Texture::Area kept{0, 0, width, height};
        if (auto page = findPage(data_, size_)) {
            auto placed = placeOnPage(*page, storedWidth, storedHeight);
            if (auto* reason = std::get_if<std::string>(&placed)) return std::move(*reason);
            kept = std::get<Texture::Area>(placed);
            width = static_cast<int>(page->width);
            height = static_cast<int>(page->height);
        }
        if (check_) {
            if (auto refusal = check_(width, height)) return refusal;
        }
        texture_ = Texture::forOverwrite(width, height, kept);
        return std::nullopt;
    }

    void row(int y, const std::uint8_t* rgba) override {
        std::uint32_t* out = texture_.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(storedWidth_);
        for (int x = 0; x < storedWidth_; ++x) out[x] = premultiply(rgba + static_cast<std::size_t>(x) * 4);
    }

    Texture finish() override { return std::move(texture_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    PictureSizeCheck check_;
    int storedWidth_ = 0;
    Texture texture_;
};

}  // namespace

PngRows::PngRows(const void* data, std::size_t size, const PictureSizeCheck& check)
    : PngInSteps(std::make_unique<PngRowReader>(
          PngBytes{data, size},
          PngLimits{MaxPictureSide, "picture too large (over " + std::to_string(MaxPictureSide) + " pixels a side)"},
          std::make_unique<WholePicture>(data, size, check))) {}

std::variant<Texture, std::string> decodePngBytes(const void* data, std::size_t size, const PictureSizeCheck& check) {
    PngRows rows(data, size, check);
    while (!rows.decode(std::numeric_limits<int>::max())) {}
    return rows.take();
}

namespace {

// How hard the encoder works at making the file small.
enum class Effort {
    Smallest,  // every row tried with all five filters
    Quick,     // one filter for every row: about half the time for about a third more bytes
};

// Encodes into an open file; empty when all went well, else the reason.
std::string encodeInto(const Texture& texture, FILE* out, Effort effort) {
    const auto width = static_cast<std::uint32_t>(texture.width());
    const auto height = static_cast<std::uint32_t>(texture.height());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        const std::uint32_t p = texture.wordAt(static_cast<int>(i % width), static_cast<int>(i / width));
        const std::uint32_t a = p >> 24;
        auto unmul = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
        rgba[i * 4 + 0] = unmul(p >> 16 & 0xff);
        rgba[i * 4 + 1] = unmul(p >> 8 & 0xff);
        rgba[i * 4 + 2] = unmul(p & 0xff);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }

    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return "out of memory";
    spng_set_png_file(ctx.get(), out);
    if (effort == Effort::Quick) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    spng_ihdr header{};
    header.width = width;
    header.height = height;
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int e = spng_set_ihdr(ctx.get(), &header);
    if (!e) e = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    ctx.reset();
    if (std::ferror(out)) return "write failed";
    return e ? spng_strerror(e) : std::string();
}

}  // namespace

bool writePng(const Texture& texture, const std::filesystem::path& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    std::string failure = out ? encodeInto(texture, out, Effort::Smallest) : std::strerror(errno);
    if (out && std::fclose(out) != 0 && failure.empty()) failure = "write failed";
    if (failure.empty()) return true;
    log("png: cannot write '%s': %s", file.c_str(), failure.c_str());
    return false;
}

std::string writeNewPng(const Texture& texture, const std::filesystem::path& file) {
    // Quick rather than smallest: the player is about to look for it in the album.
    return writeNewFile(file, [&texture](FILE* out) { return encodeInto(texture, out, Effort::Quick); });
}

int rowsWithin(std::size_t pixels, int width, int rowsLeft) {
    const auto wide = static_cast<std::size_t>(std::max(width, 1));
    return static_cast<int>(std::clamp<std::size_t>(pixels / wide, 1, static_cast<std::size_t>(std::max(rowsLeft, 1))));
}

}  // namespace stage
