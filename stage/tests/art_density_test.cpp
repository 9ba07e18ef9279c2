// What a window or a page composes: the frame at the art's density, which the resource
// folder declares, scaled to the screen's pixels by the host.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "stage/director/director.h"
#include "stage/host/art_density.h"
#include "stage/host/host_session.h"
#include "test_support.h"

namespace stage {
namespace {

// One area to compose for, in pixels, with the scale its art is drawn at and the frame expected;
// `what` names the row when it fails.
struct FrameCase {
    const char* what;
    int width, height;
    float artScale;
    Size frame;
};

TEST(ArtDensity, TheFrameKeepsTheAreasShapeWithNoMorePixelsThanTheArtHolds) {
    const Size design{768, 1024};
    // The expected factor is the larger of design · artScale / area over the two sides, capped at
    // 1. For 3000 × 1500 that is max(768/3000, 1024/1500) = 0.683, giving 2048 × 1024; for 2000 ×
    // 1000 it is 1.024, so the area stays as it is.
    const FrameCase cases[] = {
        {"a tablet at twice the grid", 1536, 2048, 1, {768, 1024}},
        {"a phone's 3:4 box at three", 1170, 1560, 1, {768, 1024}},
        {"a little over the grid", 798, 1064, 1, {768, 1024}},
        {"art drawn at twice the grid", 2048, 2732, 2, {1536, 2049}},
        {"art of that density already", 1536, 2048, 2, {1536, 2048}},
        {"a wide window: the taller side decides", 3000, 1500, 1, {2048, 1024}},
        {"an area smaller than the art", 576, 768, 1, {576, 768}},
        {"smaller along one side only", 2000, 1000, 1, {2000, 1000}},
    };
    for (const FrameCase& c : cases) {
        EXPECT_EQ(artDensityFrame(c.width, c.height, design, c.artScale), c.frame) << c.what;
    }
}

class ArtScaleTest : public testing::StageTest {
protected:
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // text is complete before scale() reads it.
    void declare(const std::string& text) { std::ofstream(folder.path() / ArtScaleFile) << text; }
    float scale() {
        director().files().setRoot(folder.path());
        return readArtScale(director().files());
    }
    // googletest builds a new fixture for each test, so no declaration carries over to the next.
    testing::TempFolder folder;
};

TEST_F(ArtScaleTest, AFolderThatDeclaresNoneHasArtOfTheGridsDensity) {
    EXPECT_EQ(scale(), 1);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ArtScaleTest, ADeclaredScaleIsReadAndNonsenseIsNamedAndTakenAsOne) {
    const struct {
        const char* text;
        float scale;
    } cases[] = {{"2\n", 2}, {" 1.5 ", 1.5f}, {"4", 4},   {"two", 1}, {"2x", 1},
                 {"0.5", 1}, {"9", 1},        {"nan", 1}, {"", 1}};
    for (const auto& c : cases) {
        logLines.clear();
        declare(c.text);
        EXPECT_EQ(scale(), c.scale) << c.text;
        // A result of 1 counts as a refusal here, so a row declaring a valid 1 would not fit this
        // table.
        EXPECT_EQ(logLines.size(), c.scale == 1 ? 1u : 0u) << c.text;
        if (!logLines.empty()) {
            EXPECT_NE(logLines[0].find(ArtScaleFile), std::string::npos) << logLines[0];
        }
    }
}

TEST_F(ArtScaleTest, ASessionComposesAtTheArtsDensityUnlessAskedForTheFull) {
    declare("2");
    HostOptions options;
    options.designSize = {100, 200};
    options.program = "test";
    options.resources = folder.path();
    HostSession art(options);
    // Twice the 100 × 200 design, a third of the area along each side.
    EXPECT_EQ(art.composedFrame(600, 1200), (Size{200, 400}));
    options.fullDensity = true;
    HostSession full(options);
    EXPECT_EQ(full.composedFrame(600, 1200), (Size{600, 1200}));
}

}  // namespace
}  // namespace stage
