/*
 * Runs the game against a resource folder damaged in one particular way per test case and expects
 * it to keep going. Each entry of the damages table holds a function that spoils a private copy of
 * the resources, and the names of files the log must then mention. The fixture makes and removes
 * that copy; the test applies the damage, points the game at the folder, launches, plays the tour
 * and then plays each listed screen directly. The damage has to be done before the launch, and the
 * log is read only after the last screen has been played.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "GameFixture.h"
#include "TourScript.h"
#include "album/AlbumView.h"
#include "dressup/DressupView.h"
#include "makeup/MakeupView.h"
#include "photo/Photo_View.h"
#include "shell/HelloWorld.h"
#include "shell/LoadingScreen.h"
#include "shell/Map_View.h"
#include "shell/levelscreen.h"
#include "spa/SpaView.h"
#include "stage/render/png.h"

namespace fs = std::filesystem;

namespace {

// Files get lost or damaged on devices. Whatever is broken, the game starts, every screen
// can be built and played, and each broken file is named once in the log. A missing picture
// is an empty one, which nobody can touch: with every picture gone, the walk through the
// game stops at the main menu, so each screen is also opened directly and played there.
struct Damage {
    const char* what;
    std::function<void(const fs::path& folder)> apply;
    std::vector<std::string> named;  // files that must each be named exactly once
};

void overwrite(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The seed is fixed, so a failing case meets the same bytes on the next run.
std::string randomBytes(std::size_t n) {
    std::mt19937 random(7);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

// A valid PNG signature and header declaring 100000 × 100000 pixels.
std::string absurdPng() {
    const unsigned char bytes[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                                   1,    0x86, 0xa0, 0,   1,    0x86, 0xa0, 8,    6, 0, 0, 0,  0xa8, 0x52, 0x0b, 0xc8};
    // The length is passed explicitly because the header contains zero bytes, at which a plain
    // C-string conversion would stop.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A picture that decodes to 3072 × 4096 pixels from a file of some 50 KB.
const std::string& bombPng() {
    // The static is filled on first use, so the picture is encoded once and later calls return the
    // same string.
    static const std::string bytes = [] {
        // The process id keeps test processes that run side by side from writing and deleting each
        // other's file.
        const fs::path file = fs::temp_directory_path() / ("makeover-bomb-" + std::to_string(::getpid()) + ".png");
        stage::writePng(stage::Texture(3072, 4096), file);
        std::ifstream in(file, std::ios::binary);
        std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(file);
        return out;
    }();
    return bytes;
}

// Opening a FIFO for reading normally blocks until somebody writes to it, so a loader that simply
// opened the name would hang instead of failing. The old file goes first because mkfifo refuses a
// name already in use.
void replaceWithFifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

const Damage damages[] = {
    {"the resource folder missing", [](const fs::path& f) { fs::remove_all(f); }, {"play.png", "Smoke.plist"}},
    {"every picture truncated",
     [](const fs::path& f) {
         for (const auto& e : fs::recursive_directory_iterator(f)) {
             // Half the bytes keep the beginning of the file, so the signature still looks right
             // and the damage shows only further in.
             if (e.path().extension() == ".png") fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
         }
     },
     {"play.png", "mainscreen_bg.png", "spa_character.png"}},
    {"a picture of random bytes",
     [](const fs::path& f) { overwrite(f / "play.png", randomBytes(5000)); },
     {"play.png"}},
    {"a picture of an absurd size",
     [](const fs::path& f) { overwrite(f / "mainscreen_bg.png", absurdPng()); },
     {"mainscreen_bg.png"}},
    {"a particle file that is not XML",
     [](const fs::path& f) { overwrite(f / "Smoke.plist", "{ not: xml"); },
     {"Smoke.plist"}},
    {"a sound that is not MP3",
     [](const fs::path& f) { overwrite(f / "Button.mp3", randomBytes(3000)); },
     {"Button.mp3"}},
    {"a picture linked to one outside the folder",
     [](const fs::path& f) {
         fs::remove(f / "play.png");
         // The target is an existing picture of the game, so the only thing wrong is that the link
         // leads out of the folder.
         fs::create_symlink(fs::path(MAKEOVER_RESOURCE_DIR) / "map_bg.png", f / "play.png");
     },
     {"play.png"}},
    {"a FIFO in place of a picture",
     [](const fs::path& f) { replaceWithFifo(f / "mainscreen_bg.png"); },
     {"mainscreen_bg.png"}},
    {"a FIFO in place of the font",
     [](const fs::path& f) { replaceWithFifo(f / "fonts/arial.ttf"); },
     {"fonts/arial.ttf"}},
    {"a folder in place of the font",
     [](const fs::path& f) {
         fs::remove(f / "fonts/arial.ttf");
         fs::create_directories(f / "fonts/arial.ttf");
     },
     {"fonts/arial.ttf"}},
    {"a font of 2 GB",
     [](const fs::path& f) { fs::resize_file(f / "fonts/arial.ttf", 2ull << 30); },  // sparse
     {"fonts/arial.ttf"}},
    {"full-screen pictures that decode to 3072 x 4096",
     [](const fs::path& f) {
         for (const char* name : {"mainscreen_bg.png", "map_bg.png", "Level_bg_1.png", "spaview_bg.png"})
             overwrite(f / name, bombPng());
     },
     {"mainscreen_bg.png", "map_bg.png", "Level_bg_1.png", "spaview_bg.png"}},
    {"a particle file of absurd numbers",
     [](const fs::path& f) {
         std::string text;
         {
             // The inner block closes the input stream before the same file is opened for writing
             // below.
             std::ifstream in(f / "Smoke.plist");
             text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
         }
         for (const char* key : {"<key>blendFuncSource</key>", "<key>speed</key>", "<key>gravityy</key>"}) {
             const auto at = text.find(key);
             ASSERT_NE(at, std::string::npos) << key;
             // Finds the value without knowing the type of its tag: the first opening bracket
             // after the key starts that tag, its closing bracket ends it, and the text up to the
             // next opening bracket is the value. A 150 there becomes 1e99, which is beyond the
             // range of a float.
             const auto open = text.find('>', text.find('<', at + std::strlen(key))) + 1;
             text.replace(open, text.find('<', open) - open, "1e99");
         }
         overwrite(f / "Smoke.plist", text);
     },
     {"Smoke.plist"}},
};

class BrokenResources : public GameTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The random number gives each test its own folder, so cases running in parallel do not
        // damage each other's copy.
        folder = fs::temp_directory_path() / ("makeover-broken-" + std::to_string(std::random_device{}()));
        fs::copy(MAKEOVER_RESOURCE_DIR, folder, fs::copy_options::recursive);
    }
    void TearDown() override {
        GameTest::TearDown();
        std::error_code ec;
        // With the error code, a folder that cannot be removed does not throw out of the teardown.
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

// A minute of taps and drags all over the screen.
const char* scramble =
    "tap 100 100\ntap 384 512\ndrag 50 150 700 150 30\ndrag 384 900 384 100 30\ntap 695 864\nwait 0.8\n"
    "tap 695 754\ntap 60 864\nwait 0.8\ntap 60 546\ndrag 200 500 500 400 20\ntap 695 750\ntap 695 864\n"
    "tap 124 159\ntap 89 99\nwait 1.2\ntap 40 400\nwait 2\nbackground\nforeground\nwait 3\n";

TEST_P(BrokenResources, TheGameGoesOnAndNamesEachBrokenFileOnce) {
    GetParam().apply(folder);
    resourceRoot = folder;
    launchWithRealSound();
    playLeniently(tourScript());

    const std::vector<std::function<std::unique_ptr<stage::Scene>()>> screens{
        LoadingScreen::createScene, HelloWorld::createScene, Map_View::createScene,
        levelscreen::createScene,   SpaView::createScene,    MakeupView::createScene,
        DressupView::createScene,   Photo_View::createScene, AlbumView::createScene};
    std::set<std::string> built;
    for (const auto& createScene : screens) {
        stage::director().replaceScene(createScene());
        frames(1);
        // The name is taken before the scramble, whose taps may lead to another screen. As a set
        // ignores duplicates, a screen that came up as another one would leave it smaller than the
        // list.
        built.insert(screenName());
        playLeniently(scramble);
    }
    EXPECT_EQ(built.size(), screens.size()) << "every screen is built";

    for (const auto& file : GetParam().named) {
        int mentions = 0;
        // The quotes belong to the search, so a longer file name that merely ends in this one is
        // not counted.
        for (const auto& line : logs) mentions += line.find("'" + file + "'") != std::string::npos;
        EXPECT_EQ(mentions, 1) << file;
    }
    std::map<std::string, int> perLine;
    for (const auto& line : logs) {
        // This also covers files the case does not list: whatever the game could not use, it may
        // say so once, even though several screens ask for the same file.
        if (line.find("cannot") != std::string::npos) ++perLine[line];
    }
    for (const auto& [line, n] : perLine) EXPECT_EQ(n, 1) << "logged " << n << " times: " << line;
}

INSTANTIATE_TEST_SUITE_P(Damages, BrokenResources, ::testing::ValuesIn(damages), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names: "a font of 2 GB"
    // becomes a_font_of_2_GB.
    for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
    return name;
});

}  // namespace
