#include "stage/render/fitted_png.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "render/png_row_reader.h"

namespace stage {
namespace {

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

std::string tooLarge() {
    return "picture too large (over " + std::to_string(MaxFittedSide) + " pixels a side or " +
           std::to_string(MaxFittedPixels >> 20) + " megapixels)";
}

// The rows averaged into the largest picture that fits the box, keeping the shape.
class FittedIntoBox final : public PngRowSink {
public:
    explicit FittedIntoBox(Size box) : box_(box) {}

    std::optional<std::string> begin(int width, int height) override {
        if (static_cast<long long>(width) * height > MaxFittedPixels) return tooLarge();
        const double k =
            std::min({1.0, static_cast<double>(box_.width) / width, static_cast<double>(box_.height) / height});
        shrink_.emplace(width, height, std::clamp(static_cast<int>(std::lround(width * k)), 1, width),
                        std::clamp(static_cast<int>(std::lround(height * k)), 1, height));
        return std::nullopt;
    }

    void row(int y, const std::uint8_t* rgba) override { shrink_->add(y, rgba); }

    Texture finish() override { return shrink_->finish(); }

private:
    Size box_;
    std::optional<BoxShrink> shrink_;
};

}  // namespace

FittedPngRows::FittedPngRows(std::FILE* in, Size box)
    : PngInSteps(std::make_unique<PngRowReader>(in, PngLimits{MaxFittedSide, tooLarge()},
                                                std::make_unique<FittedIntoBox>(box))) {}

std::variant<Texture, std::string> readFittedPng(std::FILE* in, Size box) {
    FittedPngRows rows(in, box);
    while (!rows.decode(std::numeric_limits<int>::max())) {}
    return rows.take();
}

}  // namespace stage
