#include "stage/render/png.h"

#include <spng.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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

}  // namespace

std::variant<Texture, std::string> decodePngBytes(const void* data, std::size_t size, const PictureSizeCheck& check) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return std::string("out of memory");
    spng_set_image_limits(ctx.get(), MaxPictureSide, MaxPictureSide);
    // Bounds the memory a hostile file can make the decoder keep for ancillary chunks.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (int e = spng_set_png_buffer(ctx.get(), data, size)) return describe(e);

    spng_ihdr header{};
    if (int e = spng_get_ihdr(ctx.get(), &header)) {
        if (e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT) {
            return std::string("picture too large (over ") + std::to_string(MaxPictureSide) + " pixels a side)";
        }
        return describe(e);
    }
    if (check) {
        if (auto refusal = check(static_cast<int>(header.width), static_cast<int>(header.height))) return *refusal;
    }
    std::size_t bytes = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes)) return describe(e);
    std::vector<std::uint8_t> rgba(bytes);
    if (int e = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return describe(e);
    }
    Texture texture(static_cast<int>(header.width), static_cast<int>(header.height));
    std::uint32_t* out = texture.pixels();
    const std::size_t count = static_cast<std::size_t>(header.width) * header.height;
    for (std::size_t i = 0; i < count; ++i) out[i] = premultiply(&rgba[i * 4]);
    return texture;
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

}  // namespace stage
