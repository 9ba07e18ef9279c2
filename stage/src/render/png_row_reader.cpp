/*
 * Turns a PNG, from memory or an open file, into rows of straight RGBA and hands them to a sink
 * from top to bottom. The constructor reads the header and begins the sink, decode moves next_
 * towards height_, and take gives the sink's picture once next_ has got there. A failure at any
 * step is kept as text in failure_, which also makes done() true: later decode calls then do
 * nothing and take returns the reason. PngInSteps only forwards to a reader.
 */
#include "render/png_row_reader.h"

#include <spng.h>

#include <algorithm>
#include <utility>

#include "stage/render/png.h"

namespace stage {
namespace {

std::string describe(int error) {
    if (error == SPNG_EOF || error == SPNG_IO_EOF) return "truncated";
    if (error == SPNG_ESIGNATURE) return "not a PNG";
    return spng_strerror(error);
}

bool tooLarge(int error) {
    return error == SPNG_EWIDTH || error == SPNG_EHEIGHT || error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT;
}

}  // namespace

void SpngContextFree::operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }

PngRowReader::PngRowReader(const PngSource& source, const PngLimits& limits, std::unique_ptr<PngRowSink> sink)
    : sink_(std::move(sink)) {
    start(source, limits);
}

PngRowReader::~PngRowReader() = default;

void PngRowReader::start(const PngSource& source, const PngLimits& limits) {
    ctx_.reset(spng_ctx_new(0));
    if (!ctx_) {
        failure_ = "out of memory";
        return;
    }
    // Set before the header is read, so that a side over the limit already fails in spng_get_ihdr
    // and gets the caller's own message.
    spng_set_image_limits(ctx_.get(), static_cast<std::uint32_t>(limits.side), static_cast<std::uint32_t>(limits.side));
    // Bounds the memory a hostile file can make the decoder keep for ancillary chunks.
    spng_set_chunk_limits(ctx_.get(), 1u << 20, 4u << 20);
    const auto* bytes = std::get_if<PngBytes>(&source);
    if (int e = bytes ? spng_set_png_buffer(ctx_.get(), bytes->data, bytes->size)
                      : spng_set_png_file(ctx_.get(), std::get<std::FILE*>(source))) {
        failure_ = describe(e);
        return;
    }
    spng_ihdr header{};
    if (int e = spng_get_ihdr(ctx_.get(), &header)) {
        failure_ = tooLarge(e) ? limits.tooLarge : describe(e);
        return;
    }
    width_ = static_cast<int>(header.width);
    height_ = static_cast<int>(header.height);
    // The sink sees the size before the row buffer exists, so a refused picture costs no pixel
    // memory here.
    if (auto refusal = sink_->begin(width_, height_)) {
        failure_ = std::move(*refusal);
        return;
    }
    interlaced_ = header.interlace_method != SPNG_INTERLACE_NONE;
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx_.get(), SPNG_FMT_RGBA8, &size)) {
        failure_ = describe(e);
        return;
    }
    // Rows come one at a time; an interlaced picture's seven passes are gathered whole
    // first, which the limits bound.
    rgba_.resize(interlaced_ ? size : static_cast<std::size_t>(width_) * 4);
    // decode asks for an interlaced picture in a single call, so no progressive decoding is set up
    // for it.
    if (interlaced_) return;
    // With no buffer and the progressive flag this only prepares the decoder; the rows come from
    // spng_decode_row.
    if (int e = spng_decode_image(ctx_.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        failure_ = describe(e);
    }
}

bool PngRowReader::decode(int rows) {
    if (done()) return true;
    // All rows go to the sink in this one call, whatever `rows` says.
    if (interlaced_) {
        if (int e = spng_decode_image(ctx_.get(), rgba_.data(), rgba_.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
            failure_ = describe(e);
            return true;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
        for (int y = 0; y < height_; ++y) sink_->row(y, rgba_.data() + static_cast<std::size_t>(y) * rowBytes);
        next_ = height_;
        return true;
    }
    // Compares what is left instead of adding first, since next_ + rows could overflow:
    // decodePngBytes passes the largest int. At least one row is taken, even for 0. At row 90 of
    // 100, 4 rows end at 94, and 10 or more end at 100.
    const int end = height_ - next_ <= rows ? height_ : next_ + std::max(rows, 1);
    for (; next_ < end; ++next_) {
        const int e = spng_decode_row(ctx_.get(), rgba_.data(), rgba_.size());
        // spng reports the end of the image along with the last row, so there it means success; on
        // an earlier row it is a failure.
        if (e && !(e == SPNG_EOI && next_ == height_ - 1)) {
            failure_ = describe(e);
            return true;
        }
        sink_->row(next_, rgba_.data());
    }
    return done();
}

std::variant<Texture, std::string> PngRowReader::take() {
    if (!failure_.empty()) return failure_;
    if (next_ < height_) return std::string("not read to its end");
    return sink_->finish();
}

PngInSteps::PngInSteps(std::unique_ptr<PngRowReader> reader) : reader_(std::move(reader)) {}

PngInSteps::~PngInSteps() = default;

int PngInSteps::width() const { return reader_->width(); }

int PngInSteps::rowsLeft() const { return reader_->rowsLeft(); }

bool PngInSteps::decode(int rows) { return reader_->decode(rows); }

std::variant<Texture, std::string> PngInSteps::take() { return reader_->take(); }

}  // namespace stage
