/*
 * Checks that decodePngBytes() puts a cropped PNG back in its place on its page, or refuses it
 * with a reason. stored() makes a small picture; pngWith() writes it out, reads the bytes back and
 * splices hand-made chunks in, and the tests decode the result. A picture that decodes is judged
 * by its width and height, which are the page's, and by trim(), the part of the page holding the
 * stored pixels. The parameterised cases share one test body, and PageCase decides whether it
 * expects a picture or a refusal.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "stage/base/file_locator.h"
#include "stage/render/png.h"
#include "stage/render/texture_trim.h"
#include "test_support.h"

// A picture stored cropped, as image tools write a layer: the visible pixels, the whole
// picture's size in vpAg and their place on it in oFFs.
namespace stage {
namespace {

using Area = Texture::Area;
using Bytes = std::vector<std::uint8_t>;

// Bit by bit CRC-32 in its reflected form, with the register inverted at the start and at the end,
// as PNG chunks need.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// PNG numbers go highest byte first: 300 is written 00 00 01 2c.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

struct Chunk {
    const char* type;
    std::uint32_t a, b;
    // The chunk's last byte. In oFFs, 0 means pixels and 1 micrometres, so chunks that leave it
    // out are in pixels.
    std::uint8_t unit = 0;
};

// The PNG of `stored` with the chunks inserted after its header, each CRC right.
Bytes pngWith(const Texture& stored, const std::vector<Chunk>& chunks) {
    testing::TempFolder folder;
    EXPECT_TRUE(writePng(stored, folder.path() / "p.png"));
    const auto read = FileLocator(folder.path()).read("p.png", 1 << 20);
    const auto& file = std::get<FileBytes>(read);
    Bytes png(file.data(), file.data() + file.size());
    Bytes extra;
    for (const Chunk& c : chunks) {
        // The length counts the data alone: two 4-byte numbers and the unit byte.
        put32(extra, 9);
        // Taken after the length is written, because the CRC covers the type and the data but not
        // the length.
        const std::size_t typeAt = extra.size();
        for (int i = 0; i < 4; ++i) extra.push_back(static_cast<std::uint8_t>(c.type[i]));
        put32(extra, c.a);
        put32(extra, c.b);
        extra.push_back(c.unit);
        put32(extra, crc32(extra.data() + typeAt, 4 + 9));
    }
    png.insert(png.begin() + 33, extra.begin(), extra.end());  // signature and IHDR: 33 bytes
    return png;
}

// 3 × 2 pixels of different colours and alpha, a 1-pixel transparent ring around them.
Texture stored() {
    Texture t(5, 4);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 4; ++x) {
            // Alpha runs from 150 to 240, so it fits a byte, and the colours are fractions of it,
            // so none exceeds it. At (1, 1) alpha is 150 and the colours are 75, 50 and 37.
            const std::uint32_t a = 100 + 40 * static_cast<std::uint32_t>(x) + 10 * static_cast<std::uint32_t>(y);
            t.pixels()[y * 5 + x] = a << 24 | (a / 2) << 16 | (a / 3) << 8 | (a / 4);
        }
    }
    return t;
}

TEST(CroppedPng, IsPlacedAtItsOffsetInItsWholeSizeAndKeepsOnlyItsPixels) {
    const Texture crop = stored();
    const Bytes png = pngWith(crop, {{"vpAg", 40, 30}, {"oFFs", 7, 20}});
    auto decoded = decodePngBytes(png.data(), png.size());
    // The streamed std::get runs only when the assertion fails, which is when the variant does not
    // hold a Texture.
    ASSERT_TRUE(std::holds_alternative<Texture>(decoded)) << std::get<std::string>(decoded);
    const Texture whole = trimmed(std::move(std::get<Texture>(decoded)));
    EXPECT_EQ(whole.width(), 40);
    EXPECT_EQ(whole.height(), 30);
    EXPECT_EQ(whole.trim(), (Area{7, 20, 5, 4})) << "its own ring kept, nothing trimmed again";
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The crop is 5 × 4, so it covers columns 7 to 11 and rows 20 to 23.
            const bool inside = x >= 7 && x < 12 && y >= 20 && y < 24;
            ASSERT_EQ(whole.wordAt(x, y), inside ? crop.wordAt(x - 7, y - 20) : 0u) << x << "," << y;
        }
    }
}

struct PageCase {
    const char* what;
    std::vector<Chunk> chunks;
    int width, height;  // of the picture read; 0: refused
    Area kept;
    // A part of the refusal's text, not the whole of it; read only when width is 0.
    const char* reason = "";
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.what; }

class Pages : public ::testing::TestWithParam<PageCase> {};

TEST_P(Pages, AreReadOrRefusedWithAReason) {
    const PageCase& c = GetParam();
    const Bytes png = pngWith(stored(), c.chunks);
    auto decoded = decodePngBytes(png.data(), png.size());
    if (c.width == 0) {
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_NE(std::get<std::string>(decoded).find(c.reason), std::string::npos) << std::get<std::string>(decoded);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Texture>(decoded)) << std::get<std::string>(decoded);
    const Texture& t = std::get<Texture>(decoded);
    EXPECT_EQ(t.width(), c.width);
    EXPECT_EQ(t.height(), c.height);
    EXPECT_EQ(t.trim(), c.kept);
}

// The crop is 5 × 4 in each case. At offset 5 it would end at column 10 of a page 9 wide, so it is
// refused. The offset 0xffffffff is read as signed, hence the -1 in the expected reason.
INSTANTIATE_TEST_SUITE_P(
    CroppedPng, Pages,
    ::testing::Values(
        PageCase{"no page: read whole", {}, 5, 4, {0, 0, 5, 4}},
        PageCase{"an offset without a page: read whole", {{"oFFs", 3, 3}}, 5, 4, {0, 0, 5, 4}},
        PageCase{"a page without an offset: at its corner", {{"vpAg", 9, 9}}, 9, 9, {0, 0, 5, 4}},
        PageCase{"the crop fills its page", {{"vpAg", 5, 4}, {"oFFs", 0, 0}}, 5, 4, {0, 0, 5, 4}},
        PageCase{"past the page's right edge", {{"vpAg", 9, 9}, {"oFFs", 5, 0}}, 0, 0, {}, "outside the page 9x9"},
        PageCase{"a negative offset", {{"vpAg", 9, 9}, {"oFFs", 0xffffffffu, 0}}, 0, 0, {}, "-1,0 outside"},
        PageCase{"a page larger than any picture", {{"vpAg", 100000, 9}, {"oFFs", 0, 0}}, 0, 0, {}, "out of range"},
        PageCase{"an empty page", {{"vpAg", 0, 0}}, 0, 0, {}, "out of range"},
        PageCase{"an offset in micrometres", {{"vpAg", 9, 9}, {"oFFs", 1, 1, 1}}, 0, 0, {}, "not in pixels"}));

TEST(CroppedPng, TheSizeCheckSeesTheWholePicture) {
    const Bytes png = pngWith(stored(), {{"vpAg", 300, 200}, {"oFFs", 1, 1}});
    int seenW = 0, seenH = 0;
    auto decoded = decodePngBytes(png.data(), png.size(), [&](int w, int h) -> std::optional<std::string> {
        seenW = w;
        seenH = h;
        // No message means no objection, so decoding goes on and must still yield a picture.
        return std::nullopt;
    });
    EXPECT_TRUE(std::holds_alternative<Texture>(decoded));
    EXPECT_EQ(seenW, 300);
    EXPECT_EQ(seenH, 200);
}

}  // namespace
}  // namespace stage
