#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "stage/host/centred_fit.h"
#include "stage/render/rgba_copy.h"

namespace stage {

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << '[' << r.x0 << ',' << r.y0 << ")-(" << r.x1 << ',' << r.y1 << ')';
}

namespace {

TEST(CentredFit, LargestBoxOfTheDesignShapeWithBars) {
    struct Case {
        int width, height;
        PixelRect box;
        Size shape{768, 1024};
    };
    for (const Case c : {
             Case{768, 1024, {0, 0, 768, 1024}},               // exactly 3:4
             Case{1920, 1080, {555, 0, 1365, 1080}},           // landscape: bars left and right
             Case{1080, 2400, {0, 480, 1080, 1920}},           // a tall phone: bars above and below
             Case{1001, 1000, {125, 0, 875, 1000}},            // odd sizes stay whole pixels
             Case{0, 0, {0, 0, 3, 4}},                         // a page not laid out yet: the least box
             Case{800, 800, {0, 100, 800, 700}, {1024, 768}},  // another grid, another shape
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(fitCentred(c.width, c.height, c.shape), c.box);
    }
}

TEST(RgbaCopy, ThePartAskedForInCanvasByteOrderAndNothingElse) {
    Texture frame(3, 2);
    frame.pixels()[1] = 0xff112233;  // opaque r 0x11, g 0x22, b 0x33, in row 0
    frame.pixels()[4] = 0x00445566;  // alpha left out of a frame meant to be opaque, in row 1
    frame.pixels()[0] = frame.pixels()[5] = 0xffffffff;
    std::vector<std::uint32_t> out(6, 0);
    copyOpaqueAsRgba(frame, {1, 0, 2, 2}, out.data());  // the middle column
    const unsigned char expected[] = {0, 0, 0, 0, 0x11, 0x22, 0x33, 0xff, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0x44, 0x55, 0x66, 0xff, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(out.data(), expected, sizeof expected));
}

// Rows are turned several pixels at a time: every start column and width must still give
// each pixel's own bytes, and leave its neighbours alone.
TEST(RgbaCopy, EveryStartAndWidthGivesEachPixelItsBytes) {
    constexpr int Wide = 11, High = 2;
    Texture frame(Wide, High);
    for (int i = 0; i < Wide * High; ++i) frame.pixels()[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1) ^ 0x80u;
    for (int x0 = 0; x0 < 4; ++x0) {
        for (int x1 = x0 + 1; x1 <= Wide; ++x1) {
            SCOPED_TRACE(testing::Message() << "columns " << x0 << " to " << x1);
            std::vector<std::uint32_t> out(Wide * High, 0);
            copyOpaqueAsRgba(frame, {x0, 1, x1, 2}, out.data());
            std::vector<unsigned char> expected(out.size() * 4, 0);
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = frame.pixels()[Wide + x];
                unsigned char* e = &expected[(Wide + x) * 4];
                e[0] = p >> 16 & 0xff, e[1] = p >> 8 & 0xff, e[2] = p & 0xff, e[3] = 0xff;
            }
            EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
        }
    }
}

}  // namespace
}  // namespace stage
