// Checks that the placeholder set has what the screens load, and that the
// pictures whose geometry matters line up.
#include "icon.hpp"
#include "manifest.hpp"
#include "painters.hpp"
#include "particles.hpp"
#include "sound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace artgen;

namespace {

// Reads the real manifest, whose path the build supplies as a macro. The message after
// EXPECT_FALSE is evaluated only when an error exists, so reading err there is fine.
std::vector<Picture> manifest()
{
    std::ifstream f(ARTGEN_MANIFEST);
    std::optional<ManifestError> err;
    auto pictures = parseManifest(f, err);
    EXPECT_FALSE(err) << "line " << err->line << ": " << err->message;
    return pictures;
}

// The reference points into the vector passed in, so that vector must outlive it. A missing name
// throws, which fails the calling test at once and which the particle test relies on.
const Picture& find(const std::vector<Picture>& all, const std::string& name)
{
    for (const Picture& p : all)
        if (p.name == name)
            return p;
    throw std::runtime_error("no picture " + name);
}

// Opaque-pixel bounds of a painted picture, in screen units (y up).
struct Bounds {
    // The limits start inside out, so the first pixel found sets all four, and a picture with none
    // keeps x1 below x0, which is what empty() looks for.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool empty() const { return x1 < x0; }
};

// Paints the picture in memory, with the same canvas setup as the generator, so the tests need no
// output folder. Pixels with alpha below alphaMin are ignored; the default of 128 drops soft edges
// and faint shadows.
Bounds paintedBounds(const Picture& p, int alphaMin = 128)
{
    static const Registry painters = allPainters();
    Canvas c(p.width, p.height, p.placed ? p.x : 0, p.placed ? p.y : 0);
    painters.at(p.kind)(c, p);
    cairo_surface_flush(c.surface());
    const auto* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    Bounds b;
    for (int v = 0; v < p.height; ++v)
        for (int u = 0; u < p.width; ++u) {
            // The stride is in bytes, hence the step of 4 per pixel; alpha is the top byte of the
            // native 32-bit value.
            const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + v * stride + u * 4);
            if (static_cast<int>(px >> 24) < alphaMin)
                continue;
            // Rows run down while screen y runs up, so the row is subtracted from the canvas top.
            // This makes bounds of differently placed pictures directly comparable.
            const double x = c.left() + u, y = c.top() - v;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    return b;
}

}  // namespace

TEST(Manifest, ParsesRunsAndRejectsBadLines)
{
    // One manifest text with its outcome: either a count and the last name, or the line number of
    // the error, where 0 means parsing must succeed.
    struct Case {
        const char* text;
        std::size_t count;  // pictures expected; 0 with errorLine means failure
        int errorLine;
        const char* lastName;
    };
    const Case cases[] = {
        {"# comment\na.png\t-\t-\t10\t20\t-\t-\tk\tdesc\n", 1, 0, "a.png"},
        {"p_%d.png\t0\t7\t10\t20\t5\t6\tk\tdesc\n", 8, 0, "p_7.png"},
        {"a.png\t-\t-\t10\t20\t-\t-\tk\n", 0, 1, ""},          // missing column
        {"\np_%d.png\t3\t1\t10\t20\t-\t-\tk\td\n", 0, 2, ""},  // empty range
        {"p_%d.png\t-\t-\t10\t20\t-\t-\tk\td\n", 0, 1, ""},    // run without numbers
        {"a.png\t-\t-\t0\t20\t-\t-\tk\td\n", 0, 1, ""},        // zero width
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::optional<ManifestError> err;
        const auto pics = parseManifest(in, err);
        SCOPED_TRACE(c.text);
        if (c.errorLine) {
            // ASSERT leaves the test here, so the error is not read when there is none.
            ASSERT_TRUE(err);
            EXPECT_EQ(err->line, c.errorLine);
        } else {
            ASSERT_FALSE(err);
            // The count is asserted first because back() on an empty list is undefined.
            ASSERT_EQ(pics.size(), c.count);
            EXPECT_EQ(pics.back().name, c.lastName);
        }
    }
}

TEST(Manifest, HasEveryPictureTheScreensLoadOnceEachWithAPainter)
{
    const auto all = manifest();
    std::set<std::string> names;
    const Registry painters = allPainters();
    for (const Picture& p : all) {
        // insert reports false for a name already in the set, which is how duplicates are caught.
        EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
        EXPECT_TRUE(painters.count(p.kind)) << p.name << " kind " << p.kind;
    }
    // Names exactly as the screens spell them; "%d" runs over first..last.
    // clang-format off
    const struct {
        // For names without %d the two numbers are not used; the zeros just fill the row.
        const char* name;
        int first, last;
    } wanted[] = {
        {"Loadinddot.png", 0, 0}, {"Loadindbar_%d.png", 1, 2}, {"loading_portrait.png", 0, 0},
        {"mainscreen_bg.png", 0, 0}, {"Level_bg_%d.png", 1, 4}, {"map_anim_%d.png", 1, 4},
        {"map_name_%d.png", 1, 4}, {"Char_level_%d.png", 1, 4}, {"Char_name_%d.png", 1, 4},
        {"spa_character.png", 0, 0}, {"spa_character%d.png", 2, 4}, {"makeup_character%d.png", 2, 4},
        {"dressup_character%d.png", 2, 4}, {"spa_derty_face.png", 0, 0}, {"pimple_%d.png", 1, 3},
        {"mask%d.png", 1, 4}, {"spa_Tool_%d.png", 1, 17}, {"bottomPanel_tool%d.png", 1, 14},
        {"use_darkcircleREmover.png", 0, 0}, {"use_hairCutter.png", 0, 0}, {"defalut_eyeliner.png", 0, 0},
        {"panal.png", 0, 0}, {"makeup_use_maskra_%d.png", 1, 8}, {"panel_eye_maskra_%d.png", 1, 8},
        {"makeup_use_earring_%d.png", 0, 8}, {"makeup_use_eyebrow_%d.png", 1, 4},
        {"panel_eyebrow_%d.png", 1, 4}, {"makeup_use_hair_%d.png", 1, 8}, {"panel_hair_%d.png", 0, 8},
        {"use_tool_%d.png", 2, 6}, {"dressup_tool_%d.png", 0, 5}, {"dressup_hair_5.png", 0, 0},
        {"use_dress_%d.png", 0, 9}, {"panel_dress_%d.png", 0, 9}, {"use_beg_%d.png", 0, 7},
        {"use_neckless_%d.png", 0, 7}, {"use_braclate_%d.png", 0, 7}, {"use_sendel_%d.png", 0, 7},
        {"use_hair_%d.png", 0, 7}, {"use_beg.png", 0, 0}, {"use_neckless.png", 0, 0},
        {"use_braclate.png", 0, 0}, {"use_sendel.png", 0, 0}, {"Photo_bg_%d.png", 1, 5},
        {"RenderBrush_1.png", 0, 0}, {"dummydot.png", 0, 0}, {"Water_Drops.png", 0, 0},
        {"extra_left_down.png", 0, 0}, {"final_bg.png", 0, 0}, {"bg_btn.png", 0, 0},
        {"camera_btn.png", 0, 0}, {"camera_flash.png", 0, 0}, {"camera_sign.png", 0, 0},
        {"album_btn.png", 0, 0}, {"album_bg.png", 0, 0}, {"album_title.png", 0, 0},
        {"album_frame.png", 0, 0}, {"album_empty.png", 0, 0}, {"album_shade.png", 0, 0},
        {"album_bin.png", 0, 0}, {"album_full.png", 0, 0},
    };
    // clang-format on
    for (const auto& w : wanted) {
        const std::string pattern = w.name;
        const auto at = pattern.find("%d");
        if (at == std::string::npos) {
            EXPECT_TRUE(names.count(pattern)) << pattern;
            continue;
        }
        for (int n = w.first; n <= w.last; ++n) {
            // Puts the number in place of the two characters of %d: map_name_%d.png has them at
            // position 9 and gives map_name_1.png to map_name_4.png.
            const std::string name = pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
            EXPECT_TRUE(names.count(name)) << name;
        }
    }
}

// A layer is drawn where the screen shows it, whatever its placement: the
// lipstick laid at (355, 451) must cover the default lips laid at (361, 319),
// and each mask's box (stamps land only inside it) must hold the whole face.
TEST(Geometry, LayersLineUpAndTestedBoxesCoverTheirFeatures)
{
    const auto all = manifest();
    const Bounds lips = paintedBounds(find(all, "default_lips.png"));
    const Bounds stick = paintedBounds(find(all, "makeup_use_lips_3.png"));
    // Needed before the comparisons: two empty bounds hold the same starting limits and would pass
    // as lined up.
    ASSERT_FALSE(lips.empty());
    // Edges may differ by 3 units, room for small differences in outline but far less than the
    // distance between the two pictures' centres.
    EXPECT_NEAR(lips.x0, stick.x0, 3);
    EXPECT_NEAR(lips.x1, stick.x1, 3);
    EXPECT_NEAR(lips.y0, stick.y0, 3);
    EXPECT_NEAR(lips.y1, stick.y1, 3);

    const Bounds face = paintedBounds(find(all, "mask2.png"));
    const Picture& mask = find(all, "mask2.png");
    EXPECT_GE(face.x0, mask.x - mask.width / 2.0);
    EXPECT_LE(face.x1, mask.x + mask.width / 2.0);
    EXPECT_GE(face.y0, mask.y - mask.height / 2.0 - 1);
    EXPECT_LE(face.y1, mask.y + mask.height / 2.0);
    // The face oval in look.hpp is 2 * 228 = 456 wide, so a painted face clears 400 easily.
    EXPECT_GT(face.x1 - face.x0, 400);  // it is a face, not a dot

    // The dark circles' box must reach under both eyes (spa eyes at 280 and 488).
    const Picture& circles = find(all, "spa_dark_circle.png");
    // The eyes lie at 384 - 104 and 384 + 104; with 40 units to spare, the box has to reach from
    // below 240 to above 528.
    EXPECT_LT(circles.x - circles.width / 2.0, 280 - 40);
    EXPECT_GT(circles.x + circles.width / 2.0, 488 + 40);

    // Pimples and hairs meet a 0.5-scaled dot: all small, the dot smaller.
    const Picture& dot = find(all, "dummydot.png");
    for (const char* name : {"pimple_1.png", "hair_up.png", "hair_down.png", "extra_left.png", "extra_left_down.png"}) {
        const Picture& p = find(all, name);
        EXPECT_LE(p.width, 50) << name;
        EXPECT_LE(p.height, 50) << name;
    }
    // The popping frames replace the picture: they must keep its box.
    for (const char* name : {"pimple_2.png", "pimple_3.png"}) {
        // A frame of another size would change the area that answers to touch in the middle of the
        // animation.
        EXPECT_EQ(find(all, name).width, find(all, "pimple_1.png").width);
        EXPECT_EQ(find(all, name).height, find(all, "pimple_1.png").height);
    }
    // Half the dot's width may be at most 25, which is half the limit set for the pimples and
    // hairs above.
    EXPECT_LE(dot.width * 0.5, 25);
}

TEST(Brush, OpaqueCentreSoftEdge)
{
    const auto all = manifest();
    const Picture& p = find(all, "RenderBrush_1.png");
    // Alpha of at least 250 counts as the solid centre, so a brush that is faint throughout fails
    // here.
    EXPECT_FALSE(paintedBounds(p, 250).empty());
    // The same picture is measured at two thresholds; the faint outline must be more than 20 units
    // wider than the solid one, so a hard-edged disc fails.
    const Bounds solid = paintedBounds(p, 250), faint = paintedBounds(p, 5);
    EXPECT_LT(solid.x1 - solid.x0, faint.x1 - faint.x0 - 20);  // alpha falls off over the rim
}

TEST(Particles, EveryKeyAndATextureFromTheSet)
{
    const auto all = manifest();
    const char* keys[] = {"maxParticles",
                          "duration",
                          "emitterType",
                          "particleLifespan",
                          "angle",
                          "speed",
                          "gravityy",
                          "startParticleSize",
                          "finishColorAlpha",
                          "rotationEndVariance",
                          "blendFuncSource",
                          "blendFuncDestination"};
    // Expected duration by file name. The lookup below uses at(), which throws for a name not
    // listed, so a new particle file needs an entry here.
    const std::map<std::string, std::string> duration = {{"waterShowerHead_SD.plist", "<real>-1</real>"},
                                                         {"Smoke.plist", "<real>-1</real>"},
                                                         {"star_complete.plist", "<real>0.3</real>"}};
    for (const ParticleFile& f : allParticles()) {
        SCOPED_TRACE(f.name);
        for (const char* k : keys)
            EXPECT_NE(f.xml.find(std::string("<key>") + k + "</key>"), std::string::npos) << k;
        const auto at = f.xml.find("<key>duration</key>");
        // The search starts at the duration key, so an equal value standing before it does not
        // count. If the key is missing, the search starts past the end and fails as well.
        EXPECT_NE(f.xml.find(duration.at(f.name), at), std::string::npos);
        // Takes the text of the first string element as the texture name, so the texture must come
        // before other strings in the file. The 8 is the length of the opening tag.
        const auto t0 = f.xml.find("<string>") + 8, t1 = f.xml.find("</string>");
        EXPECT_NO_THROW(find(all, f.xml.substr(t0, t1 - t0)));
    }
}

TEST(Sound, MusicLoopLengthAndWavHeader)
{
    // Sample counts by name, so each sound is synthesised once for the comparisons below.
    std::map<std::string, std::size_t> length;
    for (const Sound& s : allSounds())
        length[s.name] = s.synth().size();
    // Checks for seven distinct names before the lookups, because operator[] would add an entry of
    // length 0 for an unknown one.
    EXPECT_EQ(length.size(), 7u);
    EXPECT_LT(length["Shutter.mp3"], SampleRate / 2u) << "a short shutter";
    // At 44100 samples a second the loop must have between 882000 and 1764000 samples, which is 20
    // to 40 seconds.
    EXPECT_GE(length["bg_sound.mp3"], 20u * SampleRate);
    EXPECT_LE(length["bg_sound.mp3"], 40u * SampleRate);
    EXPECT_LT(length["Button.mp3"], length["Twizzer.mp3"] * 2);

    const std::string path = testing::TempDir() + "artgen_test.wav";
    ASSERT_TRUE(writeWav(path, std::vector<float>(100, 0.5f)));
    std::ifstream f(path, std::ios::binary);
    // A plain PCM WAV header is 44 bytes, with the data size as a little-endian number at offset
    // 40. The 200 bytes expected here fit into its first byte, so checking that one is enough.
    std::string head(44, '\0');
    f.read(head.data(), 44);
    EXPECT_EQ(head.substr(0, 4), "RIFF");
    EXPECT_EQ(head.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(static_cast<unsigned char>(head[40]), 200u);  // data bytes: 100 samples x 2
}

// A maskable icon may be cut to any shape that holds the middle circle of 40 % of its size:
// outside it nothing but the pink may show. The round one is clear in its corners and
// solid inside, at the smallest desktop size as at the largest.
TEST(Icon, FaceInsideTheSafeZoneRoundClearAtItsCorners)
{
    // Sizes at both ends, since drawIcon simplifies the drawing at 32 pixels or less.
    const struct {
        int size;
        IconShape shape;
    } cases[] = {
        {512, IconShape::FullBleed}, {180, IconShape::FullBleed}, {16, IconShape::Round}, {512, IconShape::Round}};
    for (const auto& k : cases) {
        Canvas c(k.size, k.size, 0, 0);
        drawIcon(c, k.shape);
        cairo_surface_flush(c.surface());
        const auto* data = cairo_image_surface_get_data(c.surface());
        const int stride = cairo_image_surface_get_stride(c.surface());
        auto at = [&](int u, int v) { return *reinterpret_cast<const std::uint32_t*>(data + v * stride + u * 4); };
        const double half = k.size / 2.0;
        int outsideNotPink = 0;
        for (int v = 0; v < k.size; ++v)
            for (int u = 0; u < k.size; ++u) {
                const std::uint32_t px = at(u, v);
                const int a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
                // Pink means opaque, full red, and blue more than 30 above green. White has equal
                // blue and green, and skin tones have less blue than green, so both count as
                // something else.
                const bool pink = a == 255 && r == 255 && b > g + 30;
                // Distance is measured from the pixel's centre, hence the 0.5. At size 512 the
                // limit is 204.8 pixels from the middle. Round icons are not counted here, so
                // their total stays 0 and the check below holds for them trivially.
                if (k.shape == IconShape::FullBleed && std::hypot(u + 0.5 - half, v + 0.5 - half) > 0.4 * k.size)
                    outsideNotPink += !pink;
            }
        EXPECT_EQ(outsideNotPink, 0) << k.size;
        // The corner pixel tells the shapes apart: clear for the round icon, opaque for the full
        // one. The middle pixel must be opaque in both.
        const int cornerAlpha = at(0, 0) >> 24, centreAlpha = at(k.size / 2, k.size / 2) >> 24;
        EXPECT_EQ(cornerAlpha, k.shape == IconShape::Round ? 0 : 255) << k.size;
        EXPECT_EQ(centreAlpha, 255) << k.size;
    }
}
