#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stage/render/texture.h"

struct spng_ctx;

namespace stage {

struct SpngContextFree {
    void operator()(spng_ctx* ctx) const;
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextFree>;

// Where a PNG's rows go as they are decoded, and the picture they make.
class PngRowSink {
public:
    virtual ~PngRowSink() = default;
    // The stored picture's size, from the header, before any row is decoded; a reason
    // refuses it.
    virtual std::optional<std::string> begin(int width, int height) = 0;
    // Stored row `y`, top to bottom, as straight RGBA.
    virtual void row(int y, const std::uint8_t* rgba) = 0;
    // Once every row has come.
    virtual Texture finish() = 0;
};

// A PNG in memory, which must outlive the reader, or an open file, which must stay open
// until the reader is done.
struct PngBytes {
    const void* data = nullptr;
    std::size_t size = 0;
};
using PngSource = std::variant<PngBytes, std::FILE*>;

// The largest side the decoder takes, and what a picture with a larger one is told.
struct PngLimits {
    int side = 0;
    std::string tooLarge;
};

// Decodes a PNG a slice of stored rows at a time (an interlaced one all at once), handing
// each row to the sink, so that the reader holds one row (an interlaced picture's passes
// whole) whatever the sink keeps. The header is read and the sink begun at once.
class PngRowReader {
public:
    PngRowReader(const PngSource& source, const PngLimits& limits, std::unique_ptr<PngRowSink> sink);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int rowsLeft() const { return done() ? 0 : height_ - next_; }
    // Decodes up to `rows` more stored rows; whether the picture is done (or has failed).
    bool decode(int rows);
    // The sink's picture, or why there is none ("truncated", "not a PNG", "not read to
    // its end" …).
    [[nodiscard]] std::variant<Texture, std::string> take();

private:
    void start(const PngSource& source, const PngLimits& limits);
    [[nodiscard]] bool done() const { return !failure_.empty() || next_ >= height_; }

    SpngContext ctx_;
    std::unique_ptr<PngRowSink> sink_;
    int width_ = 0, height_ = 0, next_ = 0;
    bool interlaced_ = false;
    std::vector<std::uint8_t> rgba_;
    std::string failure_;
};

}  // namespace stage
