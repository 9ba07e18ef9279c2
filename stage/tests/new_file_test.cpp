#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/base/new_file.h"
#include "stage/render/png.h"
#include "test_support.h"

// A new file appears whole or not at all, and never in place of another.
namespace stage {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// A picture that does not compress: its file is about as large as its pixels.
Texture noise(int w, int h) {
    Texture t(w, h);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(h); ++i) {
        x = x * 1664525u + 1013904223u;
        t.pixels()[i] = 0xff000000u | (x >> 8);
    }
    return t;
}

TEST(NewFile, IsWrittenWholeUnderItsNameAndNeverReplacesAnother) {
    TempFolder folder;
    const fs::path file = folder.path() / "a.txt";
    EXPECT_EQ(writeNewFile(file, [](std::FILE* out) { return std::fputs("one", out) < 0 ? "failed" : ""; }), "");
    EXPECT_EQ(writeNewFile(file, [](std::FILE* out) { return std::fputs("two", out) < 0 ? "failed" : ""; }),
              "File exists");
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"}) << "no temporary file left";
}

TEST(NewFile, AWriteCutShortLeavesNothingBehind) {
    TempFolder folder;
    // A writer that gives up half-way, as a full disk makes it.
    EXPECT_EQ(writeNewFile(folder.path() / "half.txt",
                           [](std::FILE* out) {
                               std::fputs("half", out);
                               return "No space left on device";
                           }),
              "No space left on device");
    EXPECT_TRUE(namesIn(folder.path()).empty());

    // A file-size limit, with the signal that would end the process ignored (as hosts do).
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string failure = writeNewPng(noise(100, 100), folder.path() / "big.png");
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(failure, "");
    EXPECT_TRUE(namesIn(folder.path()).empty()) << "no half picture and no temporary file";
}

}  // namespace
}  // namespace stage
