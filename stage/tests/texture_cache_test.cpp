#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "../src/render/scaled_copies.h"
#include "stage/render/canvas.h"
#include "stage/render/png.h"
#include "stage/render/texture_cache.h"
#include "stage/scene/sprite.h"
#include "stage/scene/transition_fade.h"
#include "stage/time/background_work.h"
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
        // A correct PNG signature with no valid chunk behind it, so the failure comes from
        // decoding and not from a missing file.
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
    EXPECT_NE(a->alphaTiles(), nullptr) << "looked at as it was decoded, for its first draw";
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
    for (const Case& c :
         {Case{"missing.png", "no such file"}, Case{"broken.png", ""},
          Case{"../outside.png", "outside the resource folder"}, Case{"/etc/passwd", "outside the resource folder"}}) {
        logLines.clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(cache().load(c.name)->empty()) << c.name;
            // The empty picture returned above is already released here, so the memory of having
            // logged this name must outlast the cache entry.
            cache().removeUnusedTextures();
        }
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(std::string("texture: cannot load '") + c.name + "'"), std::string::npos);
        EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
    }
}

// A PNG signature and header declaring width × height, and nothing after it: what a
// decompression bomb looks like until its pixels are decoded.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string chunk = "IHDR";
    // PNG writes its numbers with the highest byte first, hence the shifts from 24 down to 0.
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(v >> shift & 0xff);
    }
    // The length is given because the text contains zero bytes, at the first of which the string
    // would otherwise end.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    // The CRC-32 that PNG requires, taken over the chunk's type and data but not its length field.
    // `0u - (crc & 1)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    std::uint32_t crc = 0xffffffff;
    for (unsigned char c : chunk) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xedb88320 & (0u - (crc & 1)));
    }
    crc ^= 0xffffffff;
    std::string png = "\x89PNG\r\n\x1a\n";
    // The chunk length counts the data alone, 4 + 4 + 5 = 13 bytes, without the four letters of
    // the type.
    png += std::string("\0\0\0\x0d", 4) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(crc >> shift & 0xff);
    return png;
}

// A picture may have four times the pixels of the largest screen it has been shown on, and
// never less than 2048 × 2048; larger ones are refused before their pixels are decoded.
TEST_F(Textures, APictureFarLargerThanTheScreenCanNeedIsRefusedBeforeDecoding) {
    // For 768 × 1024, four screens are 3145728 pixels, so the floor of 2048 × 2048 = 4194304
    // applies and one more row is too much. For 3840 × 2160 the limit is 33177600, which admits
    // 4096 × 4096. The order matters: the last case passes only because the larger screen came
    // before it.
    const struct {
        Size screen;
        std::uint32_t width, height;
        bool refused;
    } cases[] = {{{768, 1024}, 2048, 2048, false},  {{768, 1024}, 2048, 2049, true},
                 {{768, 1024}, 3072, 4096, true},   {{16, 16}, 2048, 2048, false},
                 {{3840, 2160}, 4096, 4096, false}, {{768, 1024}, 4096, 4096, false}};  // the largest screen counts
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a new file name, since a name that failed before would not be logged
        // again.
        const std::string name = "bomb" + std::to_string(++n) + ".png";
        std::ofstream(folder.path() / name, std::ios::binary) << pngHeader(c.width, c.height);
        director().setFrameSize(c.screen);
        logLines.clear();
        EXPECT_TRUE(cache().load(name)->empty());
        // Accepted sizes fail too, as no pixel data follows the header, so there is one line
        // either way and its wording tells the two apart.
        ASSERT_EQ(logLines.size(), 1u);
        const bool refused = logLines[0].find("pixels, more than the screen can need") != std::string::npos;
        EXPECT_EQ(refused, c.refused) << logLines[0];
        if (c.refused) {
            EXPECT_EQ(logLines[0].rfind("texture: cannot load '" + name + "': " + std::to_string(c.width) + "x", 0),
                      0u);
        }
    }
}

// All decoded pictures together stay within a budget; a picture no longer held frees its share.
TEST_F(Textures, DecodedPicturesTogetherStayWithinTheirBudget) {
    writePng(Texture(10, 10), folder.path() / "ten.png");
    TextureCache small(director().files(), 100);
    auto good = small.load("good.png");  // 8 pixels
    // 8 + 100 pixels exceed the budget of 100. Once good.png is released, ten.png fills the budget
    // exactly and is accepted, so the earlier refusal must not stick.
    EXPECT_TRUE(small.load("ten.png")->empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0],
              "texture: cannot load 'ten.png': 10x10 pixels would take the decoded pictures over their "
              "budget (100 pixels)");
    good.reset();
    small.removeUnusedTextures();
    EXPECT_EQ(small.load("ten.png")->width(), 10);
}

// A scene showing each of `files` as a sprite.
std::unique_ptr<Scene> sceneShowing(std::initializer_list<const char*> files) {
    auto scene = Scene::create();
    for (const char* f : files) scene->addChild(Sprite::create(f));
    return scene;
}

TEST_F(Textures, ASceneReplacedTakesAlongThePicturesOnlyItShowed) {
    for (const char* name : {"a.png", "b.png", "c.png"}) writePng(Texture(2, 2), folder.path() / name);
    // The cache and the pointer load() returns here make two owners, so a third means a sprite
    // holds the picture. Asking loads a picture that was dropped, so the cache size has to be
    // checked first.
    const auto held = [this](const char* name) { return cache().load(name).use_count() > 2; };

    director().replaceScene(sceneShowing({"a.png", "b.png", "broken.png"}));
    frames(1);
    // The unreadable broken.png takes an entry as well, which makes three.
    EXPECT_EQ(cache().size(), 3u);
    director().replaceScene(sceneShowing({"b.png", "c.png"}));
    frames(1);
    EXPECT_EQ(cache().size(), 2u) << "a.png and broken.png went with the scene";
    EXPECT_TRUE(held("b.png")) << "shown by both scenes: never dropped";

    // Through a fade both scenes are on stage until it ends.
    director().replaceScene(TransitionFade::create(1, sceneShowing({"a.png", "broken.png"})));
    frames(30);
    // Halfway through the 60 frames of the fade, b.png and c.png of the old scene and a.png and
    // broken.png of the new one are all held.
    EXPECT_EQ(cache().size(), 4u);
    frames(31);
    EXPECT_EQ(cache().size(), 2u);
    EXPECT_TRUE(held("a.png"));
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("'broken.png'") != std::string::npos; }),
              1)
        << "a broken picture is named once however often a scene asks for it";
}

TEST_F(Textures, PicturesDecodedAheadAreSlicedHeldUntilLoadedAndNotKeptForAScreenNotNext) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writePng(Texture(16, 16), folder.path() / name);
    const auto decoded = [this] { return cache().decodedCount(); };
    const auto start = decoded();
    {
        TextureCache::Listing listing(cache());
        auto shown = sceneShowing({"a.png", "b.png", "c.png"});
        EXPECT_EQ(std::move(listing).names(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    }
    EXPECT_EQ(decoded(), start) << "a build that lists decodes nothing";

    cache().decodeAhead({"a.png", "b.png", "c.png"});
    cache().decodeSome(1 << 20);
    EXPECT_EQ(decoded(), start + 3);
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 3u) << "held for the screen to come";
    const auto a = cache().load("a.png");
    EXPECT_EQ(decoded(), start + 3) << "loading what was decoded ahead decodes nothing";
    EXPECT_EQ(a->width(), 16);

    cache().sceneChanged();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 3u) << "the screen that asked may still open the next one";
    cache().sceneChanged();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 1u) << "two changes on, only what was loaded stays";

    cache().decodeAhead({"b.png", "c.png"});
    cache().decodeSome(1 << 20);
    cache().decodeAhead({"d.png"});
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 1u) << "a new list lets go of the one before";
}

// Where there are no threads a slice stops within a picture and the next goes on from
// there, so a large picture never takes one frame; what comes out is the picture whole.
TEST_F(Textures, APictureDecodedInSlicesIsSpreadOverThemAndComesOutWhole) {
    Texture tall(100, 400);
    for (int i = 0; i < 100 * 400; ++i)
        tall.pixels()[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    writePng(tall, folder.path() / "tall.png");
    writePng(Texture(4, 4), folder.path() / "small.png");
    const auto start = cache().decodedCount();
    cache().decodeAhead({"tall.png", "missing.png", "small.png"});
    for (int slice = 0; slice < 2; ++slice) {
        cache().decodeSome(20000);  // about 200 rows, the first slice opening the file as well
        EXPECT_EQ(cache().decodedCount(), start) << "slice " << slice;
    }
    cache().decodeSome(20000);
    EXPECT_EQ(cache().decodedCount(), start + 2) << "the rest of it, then the missing file in what is left";
    cache().decodeSome(1 << 20);
    EXPECT_EQ(cache().decodedCount(), start + 3);
    const auto decoded = cache().load("tall.png");
    EXPECT_EQ(cache().decodedCount(), start + 3);
    EXPECT_NE(decoded->alphaTiles(), nullptr) << "looked at as its last slice was decoded";
    std::ifstream file(folder.path() / "tall.png", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto whole = decodePngBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(std::holds_alternative<Texture>(whole));
    const Texture& expected = std::get<Texture>(whole);
    ASSERT_EQ(decoded->width(), expected.width());
    ASSERT_EQ(decoded->height(), expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(decoded->wordAt(x, y), expected.wordAt(x, y)) << x << "," << y;
    }
}

// Natively the list is decoded beside the frame, a batch at a time; in frame order each
// batch is held from the second collection after it began, so runs repeat exactly.
TEST_F(Textures, PicturesDecodedAheadOffTheFrameArriveInBatchesForTheListStillWanted) {
    if (!BackgroundWork::threaded()) GTEST_SKIP() << "no threads: slices on the frame";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < TextureCache::FilesPerBatch + 3; ++i) {
        names.push_back(std::string("p").append(std::to_string(i)) + ".png");  // not "p" + …: GCC 12 -Wrestrict
        writePng(Texture(8, 8), folder.path() / names.back());
    }
    names.emplace_back("broken.png");
    BackgroundWork work;
    const auto start = cache().decodedCount();
    const auto frame = [&] {
        work.collect();
        cache().decodeSome(work, 1);
        cache().removeUnusedTextures();
    };
    cache().decodeAhead(names);
    frame();
    frame();
    EXPECT_EQ(cache().decodedCount(), start) << "nothing decoded on the frame";
    frame();
    EXPECT_EQ(cache().decodedCount(), start + TextureCache::FilesPerBatch);
    EXPECT_EQ(cache().size(), TextureCache::FilesPerBatch) << "a batch is held once it is in";
    frame();
    frame();
    EXPECT_EQ(cache().size(), names.size());
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("'broken.png'") != std::string::npos; }),
              1);
    const auto p0 = cache().load("p0.png");
    EXPECT_EQ(p0->width(), 8);
    EXPECT_EQ(cache().decodedCount(), start + names.size()) << "what came in is not decoded again";

    // A list given while a batch is out lets the batch go when it comes in.
    for (std::string& name : names) name.insert(0, "again-");
    for (std::size_t i = 0; i < 3; ++i) writePng(Texture(8, 8), folder.path() / names[i]);
    cache().decodeAhead({names[0], names[1]});
    frame();
    cache().decodeAhead({names[2]});
    frame();
    frame();
    EXPECT_EQ(cache().decodedCount(), start + names.size() + 2) << "decoded, and counted";
    EXPECT_EQ(cache().size(), 1u) << "only p0.png, which is held; the new list's batch is still out";
    work.drain();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 2u);
}

// A host that runs several game frames in one of its own to keep time gives decoding one
// slice for its frame, not one per game frame; a host that never says so (headless, the
// desktop) decodes each game frame. Seen here as batches begun: each is a frame's decoding.
TEST_F(Textures, DecodingAheadTakesOneTurnPerHostFrameOnceTheHostPacesIt) {
    if (!BackgroundWork::threaded()) GTEST_SKIP() << "counted in batches begun";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 4 * TextureCache::FilesPerBatch; ++i) {
        names.push_back(std::string("q").append(std::to_string(i)) + ".png");
        writePng(Texture(8, 8), folder.path() / names.back());
    }
    Director& d = director();
    const auto begun = [&d] { return d.backgroundWork().begun(); };
    struct Case {
        const char* host;
        std::vector<int> gameFramesPerHostFrame;  // -1: a host that never tells
        unsigned long batchesBegun;
    };
    // In frame order a batch is in at the second frame after it began, when the next may start.
    // The unpaced case comes last: a reset forgets that the host paced.
    for (const Case& c : std::vector<Case>{{"paced, catching up", {3, 2}, 2},
                                           {"paced, a frame each", {1, 1, 1, 1, 1}, 3},
                                           {"unpaced", {-1, -1, -1, -1, -1}, 3}}) {
        d.reset();
        d.files().setRoot(folder.path());
        const auto start = begun();
        d.textureCache().decodeAhead(names);
        for (int n : c.gameFramesPerHostFrame) {
            if (n >= 0) d.beginHostFrame();
            for (int i = 0; i < std::max(n, 1); ++i) d.mainLoop();  // unpaced: one each
        }
        EXPECT_EQ(begun() - start, c.batchesBegun) << c.host;
        d.backgroundWork().drain();
    }
}

TEST_F(Textures, ASceneReplacedTakesAlongTheScaledCopiesOfShotsAndRenderTextures) {
    auto* sprite = scene().addChild(Sprite::create("good.png"));
    sprite->setPosition(8, 8);
    sprite->setScale(3);
    Texture shot(16, 16);
    for (int i = 0; i < 2; ++i) {  // a copy is made the second time
        Canvas canvas(shot);
        director().drawScene(canvas, {0, 0, 0, 1});
    }
    ASSERT_GT(scaledCopies().bytes(), 0u);
    director().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(scaledCopies().bytes(), 0u);
}

TEST(TextureMove, LeavesTheSourceEmpty) {
    Texture a(3, 2);
    Texture b(std::move(a));
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): what is left behind is the point
    EXPECT_EQ(b.width(), 3);
    Texture c;
    // Move assignment is written apart from move construction, so both are exercised.
    c = std::move(b);
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.height(), 2);
}

TEST(Png, RefusesAbsurdSizesBeforeAllocating) {
    // A valid signature and header declaring 100000 × 100000.
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,
                                    13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0,    1,
                                    0x86, 0xa0, 8,   6,   0,    0,    0,    0xa8, 0x52, 0x0b, 0xc8};
    auto result = decodePngBytes(header, sizeof header);
    // An error comes back as the string alternative of the variant; std::get would throw on
    // another one, so the test stops here first. The declared 10000000000 pixels do not even fit
    // in a 32-bit count.
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find("too large"), std::string::npos) << std::get<std::string>(result);
}

}  // namespace
}  // namespace stage
