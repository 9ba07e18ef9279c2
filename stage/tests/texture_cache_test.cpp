#include <gtest/gtest.h>

#include <fstream>

#include "stage/render/png.h"
#include "stage/render/texture_cache.h"
#include "test_support.h"

namespace stage {
namespace {

class Textures : public testing::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Texture t(4, 2);
        t.pixels()[0] = 0x80400000;  // half-transparent red, premultiplied
        writePng(t, folder.path() / "good.png");
        std::ofstream(folder.path() / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
        director().files().setRoot(folder.path());
    }
    TextureCache& cache() { return director().textureCache(); }
    testing::TempFolder folder;
};

TEST_F(Textures, APictureIsDecodedOnceSharedAndDroppedWhenUnused) {
    auto a = cache().load("good.png");
    auto b = cache().load("good.png");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->width(), 4);
    const Color4B p = a->pixelAt(0, 0);
    EXPECT_EQ(p.a, 0x80);
    EXPECT_NEAR(p.r, 0x40, 1);
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 1u);
    a.reset();
    b.reset();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(Textures, BadFilesGiveAnEmptyPictureAndOneLogLineEach) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"missing.png", "no such file"}, Case{"broken.png", ""},
                          Case{"../outside.png", "outside the resource folder"},
                          Case{"/etc/passwd", "outside the resource folder"}}) {
        logLines.clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(cache().load(c.name)->empty()) << c.name;
            cache().removeUnusedTextures();
        }
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(std::string("texture: cannot load '") + c.name + "'"), std::string::npos);
        EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
    }
}

TEST(TextureMove, LeavesTheSourceEmpty) {
    Texture a(3, 2);
    Texture b(std::move(a));
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): what is left behind is the point
    EXPECT_EQ(b.width(), 3);
    Texture c;
    c = std::move(b);
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.height(), 2);
}

TEST(Png, RefusesAbsurdSizesBeforeAllocating) {
    // A valid signature and header declaring 100000 × 100000.
    const unsigned char header[] = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,    0,
                                    13,   'I',  'H',  'D',  'R',  0,    1,    0x86, 0xa0, 0,    1,
                                    0x86, 0xa0, 8,    6,    0,    0,    0,    0xa8, 0x52, 0x0b, 0xc8};
    auto result = decodePngBytes(header, sizeof header);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find("too large"), std::string::npos) << std::get<std::string>(result);
}

}  // namespace
}  // namespace stage
