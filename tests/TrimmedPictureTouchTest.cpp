#include <string>

#include "MakeupRoom.h"
#include "SpaFixture.h"
#include "stage/scene/sprite.h"

using namespace stage;

namespace {

class TrimmedPictureTouch : public MakeupRoom, public ::testing::WithParamInterface<Size> {};

// The mascara tool's picture (use_tool_5.png, 70 × 160) is a thin brush with wide
// transparent sides, kept trimmed; waiting at (652, 355) its box spans 617…687 × 275…435
// and the brush 636…668. A touch anywhere in the box takes it, as before it was trimmed.
TEST_P(TrimmedPictureTouch, ATrimmedToolIsTakenAnywhereInItsPicturesBox) {
    room(GetParam());
    openAndPick(8, "mascara", 7);
    const auto& tool = nodeAs<Sprite>("tools[4]");
    ASSERT_EQ(tool.textureName(), "use_tool_5.png");
    ASSERT_LT(tool.texture().trim().width, tool.texture().width() / 2) << "the picture is kept trimmed";
    expectAt("tools[4]", {652, 355});

    struct Touch {
        const char* what;
        float x, y;
        bool takes;
    };
    for (const Touch& t :
         {Touch{"the margin left of the brush", 622, 355, true}, Touch{"the margin right of the brush", 684, 300, true},
          Touch{"the margin's corner", 618, 434, true}, Touch{"the brush", 652, 355, true},
          Touch{"just left of the box", 612, 355, false}, Touch{"just above the box", 652, 440, false}}) {
        SCOPED_TRACE(t.what);
        play("down " + std::to_string(t.x) + " " + std::to_string(t.y) + "\nmove 500 300");
        expectAt("tools[4]", t.takes ? Vec2{500, 300} : Vec2{652, 355});
        play("up 500 300\nwait 1");
        expectAt("tools[4]", {652, 355});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TrimmedPictureTouch, ::testing::Values(Size{768, 1024}, Size{1080, 1920}),
                         spaScreenName);

}  // namespace
