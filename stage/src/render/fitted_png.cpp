#include "stage/render/fitted_png.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace stage {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

std::string reasonOf(int error) {
    if (error == SPNG_EOF || error == SPNG_IO_EOF) return "truncated";
    if (error == SPNG_ESIGNATURE) return "not a PNG";
    return spng_strerror(error);
}

// Averages the rows of a W × H picture, given top to bottom, into one of w × h: each
// pixel of the result is the mean of the premultiplied pixels that fall in its box.
class BoxShrink {
public:
    BoxShrink(int sourceWidth, int sourceHeight, int width, int height)
        : sourceWidth_(sourceWidth),
          sourceHeight_(sourceHeight),
          result_(width, height),
          sums_(static_cast<std::size_t>(width) * 4),
          columnOf_(static_cast<std::size_t>(sourceWidth)),
          perColumn_(static_cast<std::size_t>(width)) {
        for (int x = 0; x < sourceWidth; ++x) {
            columnOf_[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * width / sourceWidth);
            ++perColumn_[static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)])];
        }
    }

    // Row `y` of the source, as straight RGBA.
    void add(int y, const std::uint8_t* rgba) {
        const int row = rowOf(y);
        if (row != row_) emit();
        row_ = row;
        ++rows_;
        for (int x = 0; x < sourceWidth_; ++x) {
            const std::uint8_t* p = rgba + static_cast<std::ptrdiff_t>(x) * 4;
            const std::uint32_t a = p[3];
            std::uint64_t* sum = &sums_[static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)]) * 4];
            sum[0] += a;
            sum[1] += (p[0] * a + 127) / 255;
            sum[2] += (p[1] * a + 127) / 255;
            sum[3] += (p[2] * a + 127) / 255;
        }
    }

    Texture finish() {
        emit();
        return std::move(result_);
    }

private:
    [[nodiscard]] int rowOf(int y) const {
        return static_cast<int>(static_cast<long long>(y) * result_.height() / sourceHeight_);
    }

    void emit() {
        if (rows_ == 0) return;
        // Texture rows run top to bottom, as the file's do.
        std::uint32_t* out = result_.pixels() + static_cast<std::ptrdiff_t>(row_) * result_.width();
        for (int x = 0; x < result_.width(); ++x) {
            std::uint64_t* sum = &sums_[static_cast<std::size_t>(x) * 4];
            const std::uint64_t n = perColumn_[static_cast<std::size_t>(x)] * rows_;
            const auto mean = [n](std::uint64_t s) { return static_cast<std::uint32_t>((s + n / 2) / n); };
            out[x] = mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
            std::fill_n(sum, 4, 0);
        }
        rows_ = 0;
    }

    int sourceWidth_, sourceHeight_;
    Texture result_;
    std::vector<std::uint64_t> sums_;  // A, R, G, B of each column of the row being filled
    std::vector<int> columnOf_;
    std::vector<std::uint64_t> perColumn_;
    int row_ = 0;
    std::uint64_t rows_ = 0;
};

}  // namespace

std::variant<Texture, std::string> readFittedPng(std::FILE* in, Size box) {
    std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
    if (!ctx) return std::string("out of memory");
    spng_set_image_limits(ctx.get(), MaxFittedSide, MaxFittedSide);
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (int e = spng_set_png_file(ctx.get(), in)) return reasonOf(e);
    spng_ihdr header{};
    const std::string tooLarge = "picture too large (over " + std::to_string(MaxFittedSide) + " pixels a side or " +
                                 std::to_string(MaxFittedPixels >> 20) + " megapixels)";
    if (int e = spng_get_ihdr(ctx.get(), &header)) {
        return e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT ? tooLarge
                                                                                                        : reasonOf(e);
    }
    const auto width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    if (static_cast<long long>(width) * height > MaxFittedPixels) return tooLarge;
    const double k = std::min({1.0, static_cast<double>(box.width) / width, static_cast<double>(box.height) / height});
    BoxShrink shrink(width, height, std::clamp(static_cast<int>(std::lround(width * k)), 1, width),
                     std::clamp(static_cast<int>(std::lround(height * k)), 1, height));

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (header.interlace_method != SPNG_INTERLACE_NONE) {
        // Its rows come in seven passes: decoded whole, which its size (checked above) bounds.
        std::vector<std::uint8_t> rgba(rowBytes * static_cast<std::size_t>(height));
        if (int e = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
            return reasonOf(e);
        }
        for (int y = 0; y < height; ++y) shrink.add(y, &rgba[rowBytes * static_cast<std::size_t>(y)]);
        return shrink.finish();
    }
    if (int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        return reasonOf(e);
    }
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        const int e = spng_decode_row(ctx.get(), row.data(), row.size());
        if (e != 0 && !(e == SPNG_EOI && y == height - 1)) return reasonOf(e);
        shrink.add(y, row.data());
    }
    return shrink.finish();
}

}  // namespace stage
