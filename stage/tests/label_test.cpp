/*
 * Draws labels with a real font and inspects the pixels to check their place, size and colour, and
 * that a font that fails to load draws nothing. The fixture fills a temporary resource folder with
 * a good and a broken font; inkAround then splits each drawn frame into what lies within a label's
 * box and what lies outside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pixels.h"
#include "stage/scene/label.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

const std::filesystem::path SystemFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

class Labels : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::filesystem::create_directories(folder.path() / "fonts");
        // copy_file throws when the system font is not installed, so every test here depends on
        // it.
        std::filesystem::copy_file(SystemFont, folder.path() / "fonts/arial.ttf");
        // Exists and has the right ending but not the content, so it fails differently from a
        // missing file.
        std::ofstream(folder.path() / "fonts/broken.ttf", std::ios::binary) << "not a font at all";
        director().files().setRoot(folder.path());
        director().setFrameSize({160, 80});
    }

    // The strongest ink inside `box` (grown by one pixel for rounding) and outside it.
    struct Ink {
        int inside = 0, outside = 0;
        Color4B strongest;
    };
    static Ink inkAround(const Texture& frame, const Rect& box) {
        Ink ink;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const Color4B c = at(frame, x, y);
                // The brightest channel counts, so pure red text is as strong as white.
                const int level = std::max({c.r, c.g, c.b});
                const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
                // A pixel covers x to x + 1 and counts as inside if it touches the grown box: with
                // minX at 10, pixel 8 is the first.
                const bool in = fx + 1 >= box.minX() - 1 && fx <= box.maxX() + 1 && fy + 1 >= box.minY() - 1 &&
                                fy <= box.maxY() + 1;
                if (in && level > ink.inside) {
                    ink.inside = level;
                    ink.strongest = c;
                }
                if (!in) ink.outside = std::max(ink.outside, level);
            }
        }
        return ink;
    }

    TempFolder folder;
};

TEST_F(Labels, TextPutsInkWhereTheLabelStandsAndNowhereElse) {
    Label* label = scene().addChild(Label::create("Hello", "fonts/arial.ttf", 30));
    // An empty box would make the ink checks below meaningless.
    ASSERT_GT(label->contentSize().width, 30);
    ASSERT_GT(label->contentSize().height, 20);
    // The second place shows that the ink moves along and that none stays behind at the first.
    for (const Vec2 place : {Vec2{50, 40}, Vec2{110, 30}}) {
        label->setPosition(place);
        const Ink ink = inkAround(drawFrame(), label->worldBoundingBox());
        EXPECT_GE(ink.inside, 250) << "white ink at " << place.x;
        EXPECT_EQ(ink.outside, 0) << "ink outside the label at " << place.x;
    }
}

TEST_F(Labels, ColourAndLengthChangeTheRenderedText) {
    Label* label = scene().addChild(Label::create("W", "fonts/arial.ttf", 30));
    label->setPosition(80, 40);
    const Size one = label->contentSize();
    label->setString("WWW");
    // Not a full 3, which leaves room for spacing and rounding between letters.
    EXPECT_GT(label->contentSize().width, 2.5f * one.width);
    EXPECT_EQ(label->contentSize().height, one.height);
    EXPECT_EQ(label->describeExtra(), " text=\"WWW\"");

    label->setTextColor({255, 0, 0, 255});
    const Ink ink = inkAround(drawFrame(), label->worldBoundingBox());
    EXPECT_GE(ink.strongest.r, 250);
    EXPECT_EQ(ink.strongest.g, 0);
    EXPECT_EQ(ink.strongest.b, 0);
}

TEST_F(Labels, AFontThatCannotBeLoadedIsLoggedOnceAndDrawsNothing) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"fonts/missing.ttf", "no such file"}, {"fonts/broken.ttf", "not a font"}};
    for (const auto& c : cases) {
        // Counts afresh for each file: two labels and a changed text use the same bad font, yet
        // only one line may appear.
        logLines.clear();
        Label* a = scene().addChild(Label::create("Hello", c.file, 30));
        Label* b = scene().addChild(Label::create("Again", c.file, 30));
        a->setPosition(80, 40);
        b->setString("changed");
        EXPECT_EQ(a->contentSize(), (Size{0, 0})) << c.file;
        ASSERT_EQ(logLines.size(), 1u) << c.file;
        EXPECT_EQ(logLines[0], std::string("font: cannot load '") + c.file + "': " + c.reason);
        // The empty box sits at the origin, so all but the few pixels in that corner count as
        // outside, including the place of label a.
        EXPECT_EQ(inkAround(drawFrame(), {}).outside, 0) << c.file;
        // Both go before the next case, whose frame must show only its own labels.
        a->removeFromParent();
        b->removeFromParent();
    }
}

}  // namespace
}  // namespace stage
