#include "kit/GameState.h"
#include "makeup/MakeupView.h"

// Tool k, in the order of Look. The eyebrow tool is the eyebrow button's own picture.
// Made to the declared size: a row left out does not compile.
const std::array<PaintTool, ToolCount> MakeupView::paintTools = std::to_array<PaintTool>({
    {"bottomPanel_tool1.png", &EYEBROW_NO, 1, 0.2f, &MakeupView::defaultEyebrow_, &MakeupView::firstToolAction},
    {"use_tool_2.png", &LIPS_NO, 2, 0.4f, nullptr, &MakeupView::secondToolAction},
    {"use_tool_3.png", &BLUSH_NO, 4, 0.5f, nullptr, &MakeupView::thirdToolAction},
    {"use_tool_4.png", &EYELINER_NO, 6, 0.2f, &MakeupView::defaultEyeliner_, &MakeupView::fourToolAction},
    {"use_tool_5.png", &EYEMASKARA_NO, 8, 0.3f, nullptr, &MakeupView::fiveToolAction},
    {"use_tool_6.png", &EYESHADOW_NO, 10, 0.3f, nullptr, &MakeupView::sixToolAction},
});

// Lenses, hair and earrings. The lens lies beneath the snapshot, so it is photographed
// before it changes and shows only where the brush rubs or at the next snapshot.
const std::array<PictureChange, PictureLookCount> MakeupView::pictureChanges = std::to_array<PictureChange>({
    {&LANCE_NO, &MakeupView::lensSprite_, "makeup_use_eyeball_%d.png", true},
    {&HAIR_NO, &MakeupView::hairSprite_, "makeup_use_hair_%d.png", false},
    {&EARRINGNO, &MakeupView::earringSprite_, "makeup_use_earring_%d.png", false},
});
