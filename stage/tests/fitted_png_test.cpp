/*
 * Checks that a PNG can be read straight down to the size that fits a box, in one call or a slice
 * of rows at a time. The tests write their own pictures into a temporary folder, open them through
 * a FileLocator and get back either a Texture or a string saying why not. The sliced reader is
 * called until decode returns true, then take hands over the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "pixels.h"
#include "stage/base/file_locator.h"
#include "stage/render/fitted_png.h"
#include "stage/render/png.h"
#include "test_support.h"

// Pictures larger than any resource, read at the size they are shown.
namespace stage {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::variant<Texture, std::string> readFitted(const fs::path& file, Size box) {
    auto opened = FileLocator(file.parent_path()).open(file.filename().string());
    if (auto* reason = std::get_if<std::string>(&opened)) return *reason;
    return readFittedPng(std::get<OpenFile>(opened).get(), box);
}

// Top half one colour, bottom half another (rows from the top, as the file has them).
Texture twoBands(int w, int h, std::uint32_t top, std::uint32_t bottom) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        std::fill_n(t.pixels() + static_cast<std::ptrdiff_t>(y) * w, w, y < h / 2 ? top : bottom);
    return t;
}

// 4400 rows into 100 makes 44 file rows for each row read, and 600 / 44 is 13.6, hence a width of
// 14. The colours meet at file row 2200, which is row 50 here, so rows 40 and 60 lie wholly inside
// one band.
TEST(FittedPng, ATallPictureIsReadAtTheSizeThatFitsKeepingItsShapeAndColours) {
    TempFolder folder;
    const fs::path file = folder.path() / "tall.png";
    // Taller than a resource may be; half-transparent red above, blue below.
    ASSERT_EQ(writeNewPng(twoBands(600, 4400, 0x80800000u, 0xff0000ffu), file), "");
    auto read = readFitted(file, {100, 100});
    ASSERT_TRUE(std::holds_alternative<Texture>(read)) << std::get<std::string>(read);
    const Texture& t = std::get<Texture>(read);
    EXPECT_EQ(t.width(), 14);
    EXPECT_EQ(t.height(), 100);
    EXPECT_EQ(t.wordAt(3, 0), 0x80800000u) << "means of premultiplied pixels";
    EXPECT_EQ(t.wordAt(10, 99), 0xff0000ffu);
    EXPECT_EQ(t.wordAt(7, 40), 0x80800000u);
    EXPECT_EQ(t.wordAt(7, 60), 0xff0000ffu);
}

TEST(FittedPng, ASmallPictureIsReadAsItIsAndABrokenOneSaysWhy) {
    TempFolder folder;
    Texture small(20, 10);
    // The largest product, 199 * 1234567 = 245678833, still fits an int; the OR then makes every
    // pixel opaque whatever the product left in the top byte.
    for (int i = 0; i < 200; ++i) small.pixels()[i] = 0xff000000u | static_cast<std::uint32_t>(i * 1234567);
    ASSERT_EQ(writeNewPng(small, folder.path() / "small.png"), "");
    auto read = readFitted(folder.path() / "small.png", {100, 100});
    ASSERT_TRUE(std::holds_alternative<Texture>(read));
    ASSERT_EQ(std::get<Texture>(read).width(), 20);
    ASSERT_EQ(std::get<Texture>(read).height(), 10);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(std::get<Texture>(read).pixels()[i], small.pixels()[i]);

    const auto bytes = fs::file_size(folder.path() / "small.png");
    fs::copy_file(folder.path() / "small.png", folder.path() / "cut.png");
    fs::resize_file(folder.path() / "cut.png", bytes / 2);
    std::ofstream(folder.path() / "empty.png").close();
    // One pixel over the side limit but a single row high, so the count of pixels stays far below
    // its own limit and only the side can be refused.
    ASSERT_EQ(writeNewPng(Texture(MaxFittedSide + 1, 1), folder.path() / "wide.png"), "");
    struct Broken {
        const char* file;
        const char* reason;
    };
    for (const Broken& b : {Broken{"cut.png", "truncated"}, Broken{"empty.png", "truncated"},
                            Broken{"wide.png", "picture too large (over 16384 pixels a side or 64 megapixels)"}}) {
        auto broken = readFitted(folder.path() / b.file, {100, 100});
        ASSERT_TRUE(std::holds_alternative<std::string>(broken)) << b.file;
        EXPECT_EQ(std::get<std::string>(broken), b.reason) << b.file;
    }
}

// Read a slice at a time, the picture is the one read at once, and a cut file fails at the
// slice where it ends, not before.
TEST(FittedPng, ReadInSlicesItIsThePictureReadAtOnce) {
    TempFolder folder;
    // Noise, so that half the file holds about half the rows.
    Texture noise(300, 700);
    for (int i = 0; i < 300 * 700; ++i)
        noise.pixels()[i] = 0xff000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
    ASSERT_EQ(writeNewPng(noise, folder.path() / "tall.png"), "");
    const auto whole = readFitted(folder.path() / "tall.png", {50, 50});
    ASSERT_TRUE(std::holds_alternative<Texture>(whole));
    fs::copy_file(folder.path() / "tall.png", folder.path() / "cut.png");
    fs::resize_file(folder.path() / "cut.png", fs::file_size(folder.path() / "tall.png") / 2);
    // One row, a slice that does not divide 700, one row short of the whole, exactly the whole,
    // and more than there is.
    for (const int slice : {1, 64, 699, 700, 5000}) {
        SCOPED_TRACE(slice);
        auto opened = FileLocator(folder.path()).open("tall.png");
        FittedPngRows rows(std::get<OpenFile>(opened).get(), {50, 50});
        EXPECT_EQ(rows.width(), 300);
        // The call that reads the last row returns true and skips the loop body, so the count
        // starts at 1. With slices of 64, ten calls return false, the tenth leaving 60 rows, and
        // the eleventh finishes.
        int steps = 1;
        for (; !rows.decode(slice); ++steps) EXPECT_EQ(rows.rowsLeft(), 700 - steps * slice);
        EXPECT_EQ(steps, (700 + slice - 1) / slice);
        EXPECT_EQ(rows.rowsLeft(), 0);
        auto read = rows.take();
        ASSERT_TRUE(std::holds_alternative<Texture>(read));
        const Texture &a = std::get<Texture>(read), &b = std::get<Texture>(whole);
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        EXPECT_TRUE(std::equal(a.pixels(), a.pixels() + a.width() * a.height(), b.pixels()));

        auto cutFile = FileLocator(folder.path()).open("cut.png");
        FittedPngRows cut(std::get<OpenFile>(cutFile).get(), {50, 50});
        // The cut file holds roughly 350 rows: slices of 1 and 64 end well before the cut, while
        // 699 and more run into it on the first call.
        if (slice < 300) {
            EXPECT_FALSE(cut.decode(slice)) << "the first rows are there";
        }
        // decode returns true on failure as well, which ends this loop; take is what tells the two
        // apart.
        while (!cut.decode(slice)) {}
        auto broken = cut.take();
        ASSERT_TRUE(std::holds_alternative<std::string>(broken));
        EXPECT_EQ(std::get<std::string>(broken), "truncated");
    }
}

}  // namespace
}  // namespace stage
