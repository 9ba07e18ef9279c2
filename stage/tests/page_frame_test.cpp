#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "stage/host/centred_fit.h"
#include "stage/render/rgba_copy.h"

namespace stage {
void PrintTo(const PixelBox& b, std::ostream* out) { *out << b.x << ',' << b.y << ' ' << b.width << 'x' << b.height; }

namespace {

TEST(CentredFit, LargestBoxOfTheDesignShapeWithBars) {
    struct Case {
        int width, height;
        PixelBox box;
        Size shape{768, 1024};
    };
    for (const Case c : {
             Case{768, 1024, {0, 0, 768, 1024}},       // exactly 3:4
             Case{1920, 1080, {555, 0, 810, 1080}},     // landscape: bars left and right
             Case{1080, 2400, {0, 480, 1080, 1440}},    // a tall phone: bars above and below
             Case{1001, 1000, {125, 0, 750, 1000}},     // odd sizes stay whole pixels
             Case{0, 0, {0, 0, 3, 4}},                  // a page not laid out yet: the least box
             Case{800, 800, {0, 100, 800, 600}, {1024, 768}},  // another grid, another shape
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const PixelBox box = fitCentred(c.width, c.height, c.shape);
        EXPECT_EQ(box, c.box);
    }
}

TEST(RgbaCopy, OpaqueFrameInCanvasByteOrder) {
    Texture frame(2, 1);
    frame.pixels()[0] = 0xff112233;  // opaque r 0x11, g 0x22, b 0x33
    frame.pixels()[1] = 0x00445566;  // alpha left out of a frame meant to be opaque
    std::vector<std::uint32_t> out(2);
    copyOpaqueAsRgba(frame, out.data());
    unsigned char bytes[8];
    std::memcpy(bytes, out.data(), sizeof bytes);
    const unsigned char expected[8] = {0x11, 0x22, 0x33, 0xff, 0x44, 0x55, 0x66, 0xff};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
}

}  // namespace
}  // namespace stage
