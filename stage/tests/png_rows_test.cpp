#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "stage/base/file_locator.h"
#include "stage/render/fitted_png.h"
#include "stage/render/png.h"
#include "test_support.h"

// Both readers of a PNG in steps: what they hand out before the last row and after it.
namespace stage {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Taken before its last row, a picture is refused (not handed out half decoded); the
// rows still come, and then it is the picture that was written.
template <class Rows>
void expectRefusedUntilRead(Rows& rows, const Texture& written) {
    ASSERT_FALSE(rows.decode(10));
    auto early = rows.take();
    ASSERT_TRUE(std::holds_alternative<std::string>(early));
    EXPECT_EQ(std::get<std::string>(early), "not read to its end");
    while (!rows.decode(10)) {}
    auto read = rows.take();
    ASSERT_TRUE(std::holds_alternative<Texture>(read)) << std::get<std::string>(read);
    const Texture& t = std::get<Texture>(read);
    ASSERT_EQ(t.width(), written.width());
    ASSERT_EQ(t.height(), written.height());
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) ASSERT_EQ(t.wordAt(x, y), written.wordAt(x, y)) << x << "," << y;
    }
}

TEST(PngRows, APictureTakenBeforeItsLastRowIsRefusedByEitherReader) {
    TempFolder folder;
    Texture written(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            written.pixels()[y * 40 + x] = 0xff000000u | std::uint32_t(x) << 18 | std::uint32_t(y) << 10 | (x ^ y) << 2;
        }
    }
    ASSERT_EQ(writeNewPng(written, folder.path() / "rows.png"), "");

    std::ifstream in(folder.path() / "rows.png", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    {
        SCOPED_TRACE("whole");
        PngRows rows(bytes.data(), bytes.size());
        expectRefusedUntilRead(rows, written);
    }
    {
        SCOPED_TRACE("fitted");
        auto opened = FileLocator(folder.path()).open("rows.png");
        ASSERT_TRUE(std::holds_alternative<OpenFile>(opened));
        FittedPngRows rows(std::get<OpenFile>(opened).get(), {40, 30});
        expectRefusedUntilRead(rows, written);
    }
}

}  // namespace
}  // namespace stage
