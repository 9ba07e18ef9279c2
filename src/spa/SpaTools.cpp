/*
 * Holds the table that drives the spa's tools and finds a row by tool number. SpaToolPanel walks
 * the rows to learn which tool a pressed button chooses, and SpaView then calls that row's action.
 * The action looks up a row again by number and applies its masks, rest point and parking. A new
 * tool therefore needs its row, its action and its number to agree.
 */
#include "spa/SpaTools.h"

#include <algorithm>
#include <cassert>

#include "spa/SpaView.h"

namespace {

// Each setup leaves the mask its brush paints at the middle of the design grid and moves the other
// two at least 11000 points to the right, off the screen. With false here, mask 1 is made opaque
// before the snapshot is redrawn.
constexpr MaskSetup FirstMask{1, false, {MaskInPlace, MaskParking, MaskParking}};
constexpr MaskSetup SecondMask{2, true, {MaskParking, MaskInPlace, MaskParking}};
// Masks 1 and 2 are parked 3000 points apart here, at x 11384 and 14384.
constexpr MaskSetup ThirdMask{3, true, {MaskParking, MaskFarParking, MaskInPlace}};

}  // namespace

// Buttons 1, 5 and 9 are second buttons for tools 1, 4 and 7.
// clang-format off
const std::array<SpaTool, SpaToolCount> SpaTools = {{
    {.number = 1, .action = &SpaView::firstToolAction, .buttons = {1, 2}, .picture = UseBrush1, .hiddenButton = 2,
     .rest = RestPoint, .stroke = Stroke::Brush, .mask = 1, .loop = ScrubberLoop, .snapshot = Snapshot::Before,
     .setUp = FirstMask, .scrubsOutsideMask = true, .farParked = {UseShower, UseTowel}},
    {.number = 2, .action = &SpaView::secondToolAction, .buttons = {3, 0}, .picture = UseShower, .hiddenButton = 3,
     .rest = ShowerRestPoint, .stroke = Stroke::Shower, .mask = 1, .loop = ShowerLoop},
    {.number = 3, .action = &SpaView::thirdToolAction, .buttons = {4, 0}, .picture = UseTowel, .hiddenButton = 4,
     .rest = RestPoint, .stroke = Stroke::Towel, .stopsScrubberOnDryDrop = true},
    {.number = 4, .action = &SpaView::fourToolAction, .buttons = {5, 6}, .picture = UseBrush3, .hiddenButton = 6,
     .rest = RestPoint, .stroke = Stroke::Brush, .mask = 2, .loop = ScrubberLoop, .snapshot = Snapshot::Before,
     .setUp = SecondMask},
    {.number = 5, .action = &SpaView::fiveToolAction, .buttons = {7, 0}, .picture = UseShower, .hiddenButton = 7,
     .rest = ShowerRestPoint, .stroke = Stroke::Shower, .mask = 2, .loop = ShowerLoop},
    {.number = 6, .action = &SpaView::sixToolAction, .buttons = {8, 0}, .picture = UseTowel, .hiddenButton = 8,
     .rest = RestPoint, .stroke = Stroke::Towel},
    {.number = 7, .action = &SpaView::sevenToolAction, .buttons = {9, 10}, .picture = UseBrush2, .hiddenButton = 10,
     .rest = RestPoint, .stroke = Stroke::Brush, .mask = 3, .loop = ScrubberLoop, .setUp = ThirdMask},
    {.number = 9, .action = &SpaView::nineToolAction, .buttons = {12, 0}, .picture = UseTowel, .hiddenButton = 12,
     .rest = RestPoint, .stroke = Stroke::Towel},
    {.number = 10, .action = &SpaView::tenToolAction, .buttons = {13, 0}, .picture = UseMasaj, .hiddenButton = 13,
     .rest = RestPoint, .stroke = Stroke::Massage, .mask = 4, .loop = VibrateLoop, .snapshot = Snapshot::After,
     .raisesMask = 4},
    {.number = 11, .action = &SpaView::elevenToolAction, .buttons = {14, 0}, .picture = UseDarkCircleRemover,
     .hiddenButton = 14, .rest = RestPoint, .stroke = Stroke::DarkCircleRemover},
    {.number = 12, .action = &SpaView::twelveToolAction, .buttons = {15, 0}, .picture = SmokeTool, .hiddenButton = 15,
     .rest = RestPoint, .stroke = Stroke::Smoke},
    {.number = 13, .action = &SpaView::thirteenToolAction, .buttons = {16, 0}, .picture = CutterTool,
     .hiddenButton = 16, .rest = RestPoint, .stroke = Stroke::Cutter},
    {.number = 14, .action = &SpaView::fourteenToolAction, .buttons = {17, 0}, .picture = UsePimpleRemover,
     .hiddenButton = 17, .rest = RestPoint, .stroke = Stroke::PimpleRemover},
}};
// clang-format on

const SpaTool& spaTool(int number) {
    // The search goes by number because the gap at 8 rules out number - 1 as an index: tool 9 is
    // at index 7.
    const auto row =
        std::find_if(SpaTools.begin(), SpaTools.end(), [&](const SpaTool& t) { return t.number == number; });
    // Callers must pass a number that has a row; 0, 8 and 15 have none. The actions in SpaView
    // pass constants from the table.
    assert(row != SpaTools.end() && "spa: no tool of that number");
    return *row;
}
