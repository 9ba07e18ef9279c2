#include <string>

#include "SpaFixture.h"
#include "spa/SpaView.h"
#include "stage/scene/render_texture.h"
#include "stage/scene/sprite.h"

using namespace stage;

namespace {

// A stroke of touches whose stamps land 50 design units higher, on the right cheek.
constexpr Vec2 StrokeTouch{474, 322};
constexpr Vec2 UnderTheStroke{474, 372};
constexpr Vec2 LeftCheek{300, 372};  // far from the stroke, on every mask

// Alike to within rounding, or within what stretching the pictures to the screen blurs.
bool alike(Color4B a, Color4B b, int tolerance = 2) {
    auto near = [&](int p, int q) { return p - q <= tolerance && q - p <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

class SpaReveal : public SpaTest, public ::testing::WithParamInterface<Size> {
protected:
    // What mask n's picture shows at a design point: it lies at full scale on the middle of the screen.
    Color4B maskColour(int n, Vec2 at) const {
        const Texture& mask = nodeAs<Sprite>(indexed("masks", n)).texture();
        const Vec2 corner{384 - mask.width() / 2.0f, 512 + mask.height() / 2.0f};
        return mask.pixelAt(static_cast<int>(at.x - corner.x), static_cast<int>(corner.y - at.y));
    }
    // The frame shows mask n at a point where its picture is opaque.
    void expectMask(const Texture& picture, int n, Vec2 at) const {
        ASSERT_EQ(maskColour(n, at).a, 255);
        EXPECT_TRUE(alike(pixel(picture, at), maskColour(n, at), 8))
            << "mask " << n << " is " << describe(maskColour(n, at)) << ", the frame " << describe(pixel(picture, at));
    }
};

TEST_P(SpaReveal, BeforeAnyStampTheSnapshotHidesTheOverlayAndTheMasks) {
    spa(GetParam());
    const Texture& face = nodeAs<RenderTexture>("faceTexture").texture();
    for (Vec2 p : {Vec2{10, 10}, UnderTheStroke, LeftCheek, Vec2{384, 1000}, Vec2{760, 500}}) {
        EXPECT_EQ(pixel(face, p).a, 255);
    }
    const Texture before = frame();
    node("masks[1]").setVisible(true);
    node("dirtyFace").setOpacity(255);
    const Texture after = frame();
    for (Vec2 p : {UnderTheStroke, LeftCheek, Vec2{389, 435}}) {
        EXPECT_TRUE(alike(pixel(before, p), pixel(after, p))) << describe(pixel(after, p));
        EXPECT_FALSE(alike(pixel(after, p), maskColour(1, p), 30));
    }
}

TEST_P(SpaReveal, StrokesInsideMaskOneUncoverItUnderTheBrushOnlyUntilTheBrushIsChosenAgain) {
    spa(GetParam());
    const Texture untouched = frame();
    pressButton(1);
    stroke("useBrush1", {StrokeTouch, {StrokeTouch.x + 2, StrokeTouch.y}});
    const Texture brushed = frame();
    expectMask(brushed, 1, UnderTheStroke);
    EXPECT_TRUE(alike(pixel(brushed, LeftCheek), pixel(untouched, LeftCheek)));
    EXPECT_EQ(node("masks[1]").localZOrder(), 2);

    pressButton(1);
    const Texture covered = frame();
    EXPECT_TRUE(alike(pixel(covered, UnderTheStroke), pixel(untouched, UnderTheStroke)))
        << describe(pixel(covered, UnderTheStroke));
}

TEST_P(SpaReveal, ATouchOutsideTheMaskStampsNothing) {
    spa(GetParam());
    pressButton(1);
    const Texture& face = nodeAs<RenderTexture>("faceTexture").texture();
    stroke("useBrush1", {{700, 900}, {30, 600}});
    EXPECT_EQ(pixel(face, {700, 950}).a, 255);
    EXPECT_EQ(pixel(face, {30, 650}).a, 255);
}

// Choosing the massage bakes mask 3 into the snapshot once it has been brushed on;
// rubbing then shows mask 4 in its place.
TEST_P(SpaReveal, TheMassagerReplacesTheBakedThirdMaskWithTheFourth) {
    spa(GetParam());
    const Texture untouched = frame();
    pressButton(13);
    EXPECT_TRUE(alike(pixel(frame(), LeftCheek), pixel(untouched, LeftCheek))) << "mask 3 was never shown";
    pressButton(10);
    stroke("useBrush2", {StrokeTouch});
    pressButton(13);
    const Texture baked = frame();
    expectMask(baked, 3, LeftCheek);
    stroke("useMasaj", {{LeftCheek.x, LeftCheek.y - 50}});
    const Texture rubbed = frame();
    expectMask(rubbed, 4, LeftCheek);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpaReveal, ::testing::Values(Size{768, 1024}, Size{1080, 1920}), spaScreenName);

}  // namespace
