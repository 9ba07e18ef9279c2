#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kit/SpritePlacement.h"
#include "spa/SpaView.h"
#include "stage/base/geometry.h"

// Where the spa's pictures go, in design-grid points unless a comment says otherwise. Each
// table is made to the size it is declared with, so a row left out does not compile.

inline constexpr stage::Vec2 ScreenMiddle{384, 512};

// Every spa picture is scaled by the two screen ratios (times `scale`) at its design point.
inline stage::Sprite* addFullScale(stage::Node& screen, const ScreenRatios& ratios, std::string_view file,
                                   std::string name, int z, stage::Vec2 designAt, float scale = 1) {
    return place(screen, ratios, {file, std::move(name), Fit::Ratios, designAt, z, scale});
}

// The layers of the face, in the order they are added.
struct FaceLayer {
    FacePart part;
    const char* file;
    const char* name;
    stage::Vec2 at;
    float scale;  // times the full scale
    int z;
    bool shown;
    std::uint8_t opacity;
};

inline constexpr std::array<FaceLayer, FacePartCount> FaceLayers = std::to_array<FaceLayer>({
    {HeadTowel, "spa_towel.png", "headTowel", {384, 512}, 1, 5, true, 255},
    {Lips, "spa_lips.png", "lips", {382, 259}, 1, 10, true, 255},
    {ClosedEyes, "spa_close_eye.png", "closedEyes", {378, 467}, 1, 10, false, 255},
    {EyeBrow, "spa_eye_brow.png", "eyeBrow", {384, 512}, 1, 10, true, 255},
    {DarkCircles, "spa_dark_circle.png", "darkCircles", {383, 433}, 1, 7, true, 255},
    {DirtyFace, "spa_derty_face.png", "dirtyFace", {389, 435}, 1, 1, true, 255},
    // Never seen: its small box is the middle of the face that the first brush rubs clean.
    {DirtyFaceArea, "spa_derty_face.png", "dirtyFaceArea", {389, 435}, 0.3f, 1, true, 0},
});

inline constexpr std::array<stage::Vec2, SpaFace::PimpleCount> PimplePlaces = std::to_array<stage::Vec2>({
    {378, 528},
    {278, 356},
    {309, 242},
    {471, 249},
    {388, 410},
});

// The stray hairs around the brows, in the order the tools test them; each falls to
// (fallX, -100) when the cutter plucks it.
struct ExtraHair {
    const char* file;
    const char* group;
    int n;
    stage::Vec2 at;
    float fallX;
};

inline constexpr float HairFallY = -100;

inline constexpr std::array<ExtraHair, SpaFace::HairCount> ExtraHairs = std::to_array<ExtraHair>({
    {"hair_up.png", "hairUp", 1, {447, 520}, 446},
    {"hair_up.png", "hairUp", 2, {469, 528}, 469},
    {"hair_up.png", "hairUp", 3, {492, 539}, 490},
    {"hair_up.png", "hairUp", 4, {523, 542}, 512},
    {"hair_down.png", "hairDown", 1, {467, 500}, 452},
    {"hair_down.png", "hairDown", 2, {490, 510}, 485},
    {"hair_down.png", "hairDown", 3, {517, 521}, 514},
    {"extra_left.png", "extraLeft", 1, {330, 519}, 257},
    {"extra_left.png", "extraLeft", 2, {307, 529}, 279},
    {"extra_left.png", "extraLeft", 3, {277, 540}, 306},
    {"extra_left.png", "extraLeft", 4, {243, 543}, 328},
    {"extra_left_down.png", "extraLeftDown", 1, {214, 516}, 319},
    {"extra_left_down.png", "extraLeftDown", 2, {243, 516}, 295},
    {"extra_left_down.png", "extraLeftDown", 3, {280, 508}, 264},
});

inline constexpr std::array<stage::Vec2, SpaView::DropCount> DropPlaces = std::to_array<stage::Vec2>({
    {400, 518},
    {375, 419},
    {271, 369},
    {322, 322},
    {476, 349},
    {528, 339},
    {457, 251},
    {405, 313},
    {392, 209},
    {288, 256},
});

// The pictures the tools drag, by ToolPicture.
struct ToolPictureFile {
    const char* file;
    const char* name;
};

inline constexpr std::array<ToolPictureFile, ToolPictureCount> ToolPictureFiles = std::to_array<ToolPictureFile>({
    {"use_brush_1.png", "useBrush1"},
    {"use_shower.png", "useShower"},
    {"use_towel.png", "useTowel"},
    {"use_brush_3.png", "useBrush3"},
    {"use_brush_2.png", "useBrush2"},
    {"use_masaj.png", "useMasaj"},
    {"use_darkcircleREmover.png", "useDarkCircleRemover"},
    {"spa_Tool_15.png", "smokeTool"},
    {"spa_Tool_16.png", "cutterTool"},
    {"use_pimpleRemover.png", "usePimpleRemover"},
});

inline constexpr stage::Vec2 ToolsStartAt{11647, 244};
inline constexpr stage::Vec2 ShowerWaterStartAt{2000, 2000};  // screen points
inline constexpr stage::Vec2 SmokeOnTool{96, 159};            // in the tool picture's own points
inline constexpr stage::Vec2 ShowerWaterParking{12522, 125550};

inline constexpr PanelButtonPlace FinishButtonPlace{1, 1, 3580, 40};
