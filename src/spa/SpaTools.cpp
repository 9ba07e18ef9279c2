#include "spa/SpaTools.h"

namespace {

constexpr MaskSetup FirstMask{1, false, {MaskInPlace, MaskParking, MaskParking}};
constexpr MaskSetup SecondMask{2, true, {MaskParking, MaskInPlace, MaskParking}};
constexpr MaskSetup ThirdMask{3, true, {MaskParking, MaskFarParking, MaskInPlace}};

}  // namespace

// Buttons 1, 5 and 9 are second buttons for tools 1, 4 and 7.
const std::array<SpaTool, SpaToolCount> SpaTools = {{
    {.number = 1, .buttons = {1, 2}, .picture = UseBrush1, .hiddenButton = 2, .rest = RestPoint,
     .stroke = Stroke::Brush, .mask = 1, .loop = ScrubberLoop, .snapshot = Snapshot::Before, .setUp = FirstMask,
     .scrubsOutsideMask = true, .farParked = {UseShower, UseTowel}},
    {.number = 2, .buttons = {3, 0}, .picture = UseShower, .hiddenButton = 3, .rest = ShowerRestPoint,
     .stroke = Stroke::Shower, .mask = 1, .loop = ShowerLoop},
    {.number = 3, .buttons = {4, 0}, .picture = UseTowel, .hiddenButton = 4, .rest = RestPoint,
     .stroke = Stroke::Towel, .stopsScrubberOnDryDrop = true},
    {.number = 4, .buttons = {5, 6}, .picture = UseBrush3, .hiddenButton = 6, .rest = RestPoint,
     .stroke = Stroke::Brush, .mask = 2, .loop = ScrubberLoop, .snapshot = Snapshot::Before, .setUp = SecondMask},
    {.number = 5, .buttons = {7, 0}, .picture = UseShower, .hiddenButton = 7, .rest = ShowerRestPoint,
     .stroke = Stroke::Shower, .mask = 2, .loop = ShowerLoop},
    {.number = 6, .buttons = {8, 0}, .picture = UseTowel, .hiddenButton = 8, .rest = RestPoint,
     .stroke = Stroke::Towel},
    {.number = 7, .buttons = {9, 10}, .picture = UseBrush2, .hiddenButton = 10, .rest = RestPoint,
     .stroke = Stroke::Brush, .mask = 3, .loop = ScrubberLoop, .setUp = ThirdMask},
    {.number = 9, .buttons = {12, 0}, .picture = UseTowel, .hiddenButton = 12, .rest = RestPoint,
     .stroke = Stroke::Towel},
    {.number = 10, .buttons = {13, 0}, .picture = UseMasaj, .hiddenButton = 13, .rest = RestPoint,
     .stroke = Stroke::Massage, .mask = 4, .loop = VibrateLoop, .snapshot = Snapshot::After, .raisesMask = 4},
    {.number = 11, .buttons = {14, 0}, .picture = UseDarkCircleRemover, .hiddenButton = 14, .rest = RestPoint,
     .stroke = Stroke::DarkCircleRemover},
    {.number = 12, .buttons = {15, 0}, .picture = SmokeTool, .hiddenButton = 15, .rest = RestPoint,
     .stroke = Stroke::Smoke},
    {.number = 13, .buttons = {16, 0}, .picture = CutterTool, .hiddenButton = 16, .rest = RestPoint,
     .stroke = Stroke::Cutter},
    {.number = 14, .buttons = {17, 0}, .picture = UsePimpleRemover, .hiddenButton = 17, .rest = RestPoint,
     .stroke = Stroke::PimpleRemover},
}};
