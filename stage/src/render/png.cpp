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

#include "stage/base/log.h"
#include "stage/base/new_file.h"

namespace stage {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

std::uint32_t premultiply(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(rgba[0]) << 16 | mul(rgba[1]) << 8 | mul(rgba[2]);
}

std::string describe(int error) {
    if (error == SPNG_EOF || error == SPNG_IO_EOF) return "truncated";
    if (error == SPNG_ESIGNATURE) return "not a PNG";
    return spng_strerror(error);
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

}  // namespace

struct PngRows::State {
    Context ctx;
    int storedWidth = 0, storedHeight = 0, next = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> rgba;
    Texture texture;
    std::string failure;

    // Reads up to the first row; a failure is kept.
    void start(const void* data, std::size_t size, const PictureSizeCheck& check);
    void premultiplyRow(const std::uint8_t* in, int y) {
        std::uint32_t* out = texture.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(storedWidth);
        for (int x = 0; x < storedWidth; ++x) out[x] = premultiply(in + static_cast<std::size_t>(x) * 4);
    }
    bool done() const { return !failure.empty() || next >= storedHeight; }
};

void PngRows::State::start(const void* data, std::size_t size, const PictureSizeCheck& check) {
    ctx.reset(spng_ctx_new(0));
    if (!ctx) {
        failure = "out of memory";
        return;
    }
    spng_set_image_limits(ctx.get(), MaxPictureSide, MaxPictureSide);
    // Bounds the memory a hostile file can make the decoder keep for ancillary chunks.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (int e = spng_set_png_buffer(ctx.get(), data, size)) {
        failure = describe(e);
        return;
    }
    spng_ihdr header{};
    if (int e = spng_get_ihdr(ctx.get(), &header)) {
        if (e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT) {
            failure = std::string("picture too large (over ") + std::to_string(MaxPictureSide) + " pixels a side)";
        } else {
            failure = describe(e);
        }
        return;
    }
    storedWidth = static_cast<int>(header.width);
    storedHeight = static_cast<int>(header.height);
    int width = storedWidth, height = storedHeight;
    Texture::Area kept{0, 0, width, height};
    if (auto page = findPage(static_cast<const std::uint8_t*>(data), size)) {
        auto placed = placeOnPage(*page, storedWidth, storedHeight);
        if (auto* reason = std::get_if<std::string>(&placed)) {
            failure = *reason;
            return;
        }
        kept = std::get<Texture::Area>(placed);
        width = static_cast<int>(page->width);
        height = static_cast<int>(page->height);
    }
    if (check) {
        if (auto refusal = check(width, height)) {
            failure = *refusal;
            return;
        }
    }
    interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    std::size_t bytes = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes)) {
        failure = describe(e);
        return;
    }
    // Rows come one at a time and go straight into the picture; an interlaced picture's
    // passes are gathered whole first.
    rgba.resize(interlaced ? bytes : static_cast<std::size_t>(storedWidth) * 4);
    texture = Texture::forOverwrite(width, height, kept);
    if (interlaced) return;
    if (int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        failure = describe(e);
    }
}

PngRows::PngRows(const void* data, std::size_t size, const PictureSizeCheck& check)
    : state_(std::make_unique<State>()) {
    state_->start(data, size, check);
}

PngRows::~PngRows() = default;

int PngRows::width() const { return state_->storedWidth; }

int PngRows::rowsLeft() const { return state_->done() ? 0 : state_->storedHeight - state_->next; }

bool PngRows::decode(int rows) {
    State& s = *state_;
    if (s.done()) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(s.storedWidth) * 4;
    if (s.interlaced) {
        if (int e = spng_decode_image(s.ctx.get(), s.rgba.data(), s.rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
            s.failure = describe(e);
            return true;
        }
        for (int y = 0; y < s.storedHeight; ++y)
            s.premultiplyRow(s.rgba.data() + static_cast<std::size_t>(y) * rowBytes, y);
        s.next = s.storedHeight;
        return true;
    }
    const int end = s.storedHeight - s.next <= rows ? s.storedHeight : s.next + std::max(rows, 1);
    for (; s.next < end; ++s.next) {
        const int e = spng_decode_row(s.ctx.get(), s.rgba.data(), s.rgba.size());
        if (e && !(e == SPNG_EOI && s.next == s.storedHeight - 1)) {
            s.failure = describe(e);
            return true;
        }
        s.premultiplyRow(s.rgba.data(), s.next);
    }
    return s.done();
}

std::variant<Texture, std::string> PngRows::take() {
    if (!state_->failure.empty()) return state_->failure;
    return std::move(state_->texture);
}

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

    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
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
