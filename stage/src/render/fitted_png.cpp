#include "stage/render/fitted_png.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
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

struct FittedPngRows::State {
    std::unique_ptr<spng_ctx, ContextDeleter> ctx;
    int width = 0, height = 0, next = 0;
    bool interlaced = false;
    std::optional<BoxShrink> shrink;
    std::vector<std::uint8_t> rgba;  // a row, or an interlaced picture's passes whole
    std::string failure;

    void start(std::FILE* in, Size box);
    bool done() const { return !failure.empty() || next >= height; }
};

void FittedPngRows::State::start(std::FILE* in, Size box) {
    ctx.reset(spng_ctx_new(0));
    if (!ctx) {
        failure = "out of memory";
        return;
    }
    spng_set_image_limits(ctx.get(), MaxFittedSide, MaxFittedSide);
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (int e = spng_set_png_file(ctx.get(), in)) {
        failure = reasonOf(e);
        return;
    }
    spng_ihdr header{};
    const std::string tooLarge = "picture too large (over " + std::to_string(MaxFittedSide) + " pixels a side or " +
                                 std::to_string(MaxFittedPixels >> 20) + " megapixels)";
    if (int e = spng_get_ihdr(ctx.get(), &header)) {
        failure = e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT
                      ? tooLarge
                      : reasonOf(e);
        return;
    }
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    if (static_cast<long long>(width) * height > MaxFittedPixels) {
        failure = tooLarge;
        return;
    }
    const double k = std::min({1.0, static_cast<double>(box.width) / width, static_cast<double>(box.height) / height});
    shrink.emplace(width, height, std::clamp(static_cast<int>(std::lround(width * k)), 1, width),
                   std::clamp(static_cast<int>(std::lround(height * k)), 1, height));
    interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    // An interlaced picture's rows come in seven passes: decoded whole, which its size
    // (checked above) bounds.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    rgba.resize(interlaced ? rowBytes * static_cast<std::size_t>(height) : rowBytes);
    if (interlaced) return;
    if (int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        failure = reasonOf(e);
    }
}

FittedPngRows::FittedPngRows(std::FILE* in, Size box) : state_(std::make_unique<State>()) { state_->start(in, box); }

FittedPngRows::~FittedPngRows() = default;

int FittedPngRows::width() const { return state_->width; }

int FittedPngRows::rowsLeft() const { return state_->done() ? 0 : state_->height - state_->next; }

bool FittedPngRows::decode(int rows) {
    State& s = *state_;
    if (s.done()) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(s.width) * 4;
    if (s.interlaced) {
        if (int e = spng_decode_image(s.ctx.get(), s.rgba.data(), s.rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
            s.failure = reasonOf(e);
            return true;
        }
        for (int y = 0; y < s.height; ++y) s.shrink->add(y, &s.rgba[rowBytes * static_cast<std::size_t>(y)]);
        s.next = s.height;
        return true;
    }
    const int end = s.height - s.next <= rows ? s.height : s.next + std::max(rows, 1);
    for (; s.next < end; ++s.next) {
        const int e = spng_decode_row(s.ctx.get(), s.rgba.data(), s.rgba.size());
        if (e != 0 && !(e == SPNG_EOI && s.next == s.height - 1)) {
            s.failure = reasonOf(e);
            return true;
        }
        s.shrink->add(s.next, s.rgba.data());
    }
    return s.done();
}

std::variant<Texture, std::string> FittedPngRows::take() {
    State& s = *state_;
    if (!s.failure.empty()) return s.failure;
    if (!s.shrink || s.next < s.height) return std::string("not read to its end");
    return s.shrink->finish();
}

std::variant<Texture, std::string> readFittedPng(std::FILE* in, Size box) {
    FittedPngRows rows(in, box);
    while (!rows.decode(std::numeric_limits<int>::max())) {}
    return rows.take();
}

}  // namespace stage
