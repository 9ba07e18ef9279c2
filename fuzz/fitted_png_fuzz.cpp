// The album reads whatever the pictures folder holds, from an open file into a box: reading
// must fail cleanly on anything, and where the resource decoder reads the same bytes, the
// picture read at its stored size must be the stored pixels that decoder gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "stage/render/fitted_png.h"
#include "stage/render/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;  // fmemopen takes no empty buffer
    auto decoded = stage::decodePngBytes(data, size);
    const auto* whole = std::get_if<stage::Texture>(&decoded);
    // The stored pixels: all of them, or the crop's place on its page.
    const stage::Texture::Area stored = whole ? whole->trim() : stage::Texture::Area{};
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!in) return 0;
    // A card where the resource decoder refused the bytes: the limits here are larger.
    const stage::Size box =
        whole ? stage::Size{static_cast<float>(stored.width), static_cast<float>(stored.height)} : stage::Size{64, 64};
    auto fitted = stage::readFittedPng(in, box);
    std::fclose(in);
    if (!whole || whole->empty()) return 0;
    const auto* read = std::get_if<stage::Texture>(&fitted);
    if (!read || read->width() != stored.width || read->height() != stored.height) std::abort();
    for (int y = 0; y < stored.height; ++y) {
        for (int x = 0; x < stored.width; ++x) {
            if (read->wordAt(x, y) != whole->wordAt(stored.x + x, stored.y + y)) std::abort();
        }
    }
    return 0;
}
