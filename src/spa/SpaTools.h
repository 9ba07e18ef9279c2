#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "stage/base/geometry.h"

// What the spa's tools are made of, one row per tool: the picture it drags, where it waits,
// what it works on and what it sounds like; and the panel's buttons, one row each, with the
// tool each chooses. The behaviour lives in SpaView; this is the data, and every count of
// tools or buttons comes from these two tables.

// The pictures the tools drag, in the order they are built and every choice moves them.
enum ToolPicture {
    UseBrush1,
    UseShower,
    UseTowel,
    UseBrush3,
    UseBrush2,
    UseMasaj,
    UseDarkCircleRemover,
    SmokeTool,
    CutterTool,
    UsePimpleRemover,
    ToolPictureCount
};

// The looping effects a drag plays.
enum Loop { ScrubberLoop, ShowerLoop, VibrateLoop, LoopCount };
inline constexpr std::array<const char*, LoopCount> LoopFiles =
    std::to_array<const char*>({"Scrubber.mp3", "Shower.mp3", "vibrate1.mp3"});

// What a tool does while it is dragged, and on release beyond the common steps.
enum class Stroke {
    Brush,              // uncovers its mask, hides pimples and hairs it passes
    Shower,             // washes its mask off, wets the face; parks the spray on release
    Towel,              // dries the drops
    Massage,            // rubs mask 4 in, brings back pimples and hairs
    DarkCircleRemover,  // fades the dark circles
    Smoke,              // shows the smoke; hides it on release
    Cutter,             // plucks stray hairs
    PimpleRemover,      // pops pimples; logs the counter on release
};

// Whether a press of the tool's button redraws the snapshot before or after its action.
enum class Snapshot { None, Before, After };

// What choosing a mask brush does to the masks before the common steps.
struct MaskSetup {
    int mask;                           // the mask this brush paints
    bool snapshotFirst;                 // the snapshot is redrawn before the mask is made opaque
    std::array<stage::Vec2, 3> places;  // masks 1, 2 and 3
};

inline constexpr stage::Vec2 MaskInPlace{384, 512};
inline constexpr stage::Vec2 MaskParking{11384, 512};
inline constexpr stage::Vec2 MaskFarParking{14384, 512};

// Design points where the chosen tool waits above the panel and the others wait off-screen.
inline constexpr stage::Vec2 RestPoint{647, 244};
inline constexpr stage::Vec2 ShowerRestPoint{647, 264};
inline constexpr stage::Vec2 ToolParking{1647, 244};
inline constexpr stage::Vec2 ToolFarParking{11647, 244};

struct SpaTool {
    int number;           // 1 … 14; 8 is not used
    ToolPicture picture;  // what follows the finger
    stage::Vec2 rest;
    Stroke stroke;
    int mask = 0;                         // the mask it works on, 0 for none
    std::optional<Loop> loop{};           // played while it is dragged
    Snapshot snapshot = Snapshot::None;   // around the choice
    std::optional<MaskSetup> setUp{};     // the masks a brush puts in place when chosen
    int raisesMask = 0;                   // a mask made opaque when chosen, without setting up
    bool scrubsOutsideMask = false;       // tool 1 scrubs and fades the overlay off its mask too
    bool stopsScrubberOnDryDrop = false;  // tool 3
    // Pictures that choosing this tool parks at ToolFarParking instead of ToolParking.
    std::array<std::optional<ToolPicture>, 2> farParked{};
};

inline constexpr MaskSetup FirstMask{1, false, {MaskInPlace, MaskParking, MaskParking}};
inline constexpr MaskSetup SecondMask{2, true, {MaskParking, MaskInPlace, MaskParking}};
inline constexpr MaskSetup ThirdMask{3, true, {MaskParking, MaskFarParking, MaskInPlace}};

// The tools in the order a touch and a press test them: by number.
// clang-format off
inline constexpr auto SpaTools = std::to_array<SpaTool>({
    {.number = 1, .picture = UseBrush1, .rest = RestPoint, .stroke = Stroke::Brush, .mask = 1, .loop = ScrubberLoop,
     .snapshot = Snapshot::Before, .setUp = FirstMask, .scrubsOutsideMask = true, .farParked = {UseShower, UseTowel}},
    {.number = 2, .picture = UseShower, .rest = ShowerRestPoint, .stroke = Stroke::Shower, .mask = 1,
     .loop = ShowerLoop},
    {.number = 3, .picture = UseTowel, .rest = RestPoint, .stroke = Stroke::Towel, .stopsScrubberOnDryDrop = true},
    {.number = 4, .picture = UseBrush3, .rest = RestPoint, .stroke = Stroke::Brush, .mask = 2, .loop = ScrubberLoop,
     .snapshot = Snapshot::Before, .setUp = SecondMask},
    {.number = 5, .picture = UseShower, .rest = ShowerRestPoint, .stroke = Stroke::Shower, .mask = 2,
     .loop = ShowerLoop},
    {.number = 6, .picture = UseTowel, .rest = RestPoint, .stroke = Stroke::Towel},
    {.number = 7, .picture = UseBrush2, .rest = RestPoint, .stroke = Stroke::Brush, .mask = 3, .loop = ScrubberLoop,
     .setUp = ThirdMask},
    {.number = 9, .picture = UseTowel, .rest = RestPoint, .stroke = Stroke::Towel},
    {.number = 10, .picture = UseMasaj, .rest = RestPoint, .stroke = Stroke::Massage, .mask = 4, .loop = VibrateLoop,
     .snapshot = Snapshot::After, .raisesMask = 4},
    {.number = 11, .picture = UseDarkCircleRemover, .rest = RestPoint, .stroke = Stroke::DarkCircleRemover},
    {.number = 12, .picture = SmokeTool, .rest = RestPoint, .stroke = Stroke::Smoke},
    {.number = 13, .picture = CutterTool, .rest = RestPoint, .stroke = Stroke::Cutter},
    {.number = 14, .picture = UsePimpleRemover, .rest = RestPoint, .stroke = Stroke::PimpleRemover},
});
// clang-format on

inline constexpr int SpaToolCount = static_cast<int>(SpaTools.size());
// Arrays by tool number have a slot for each number up to the last.
inline constexpr int LastToolNumber = SpaTools.back().number;

// Panel buttons, in the panel's own units: (x, height above the middle of the inner container).
struct PanelButtonPlace {
    float scaleX, scaleY;
    float x, aboveMiddle;
};

// A button of the spa's tool panel: the tool it chooses and where it stands.
struct PanelButton {
    int tool;     // its number; 0 for none
    bool second;  // a tool's second button stays while its tool is out; the first goes
    PanelButtonPlace place;
};

// Button n, counted from 1, is "spa_Tool_n.png"; the finish button comes after them.
inline constexpr auto PanelButtons = std::to_array<PanelButton>({
    {1, true, {1, 1, 50, 10}},
    {1, false, {1, 1, 168, 10}},
    {2, false, {0.8f, 0.8f, 400, 10}},
    {3, false, {1, 1, 600, 30}},
    {4, true, {0.7f, 0.6f, 800, 5}},
    {4, false, {1, 1, 850, 20}},
    {5, false, {0.8f, 0.8f, 1032, 18}},
    {6, false, {1, 1, 1232, 30}},
    {7, true, {0.6f, 0.6f, 1426, -10}},
    {7, false, {1, 1, 1526, 20}},
    {0, false, {0, 0, 1111778, 10}},  // tool 8's: no size and far beyond the end, so never pressed
    {9, false, {1, 1, 2100, 30}},
    {10, false, {1, 1, 1780, 10}},  // left of button 12
    {11, false, {1, 1, 2350, 30}},
    {12, false, {0.8f, 0.8f, 2660, 0}},
    {13, false, {1, 1, 2950, 30}},
    {14, false, {1, 1, 3200, 30}},
});

inline constexpr int PanelButtonCount = static_cast<int>(PanelButtons.size());

// The button that goes while tool `number` is out: its first.
[[nodiscard]] constexpr int hiddenButtonOf(int number) {
    for (int n = 1; n <= PanelButtonCount; ++n) {
        if (PanelButtons[n - 1].tool == number && !PanelButtons[n - 1].second) return n;
    }
    return 0;
}

namespace spa_tables {

constexpr bool toolsByNumber() {
    for (std::size_t i = 1; i < SpaTools.size(); ++i) {
        if (SpaTools[i].number <= SpaTools[i - 1].number) return false;
    }
    return SpaTools.front().number >= 1;
}

// Every tool has one first button and at most one second, and every button's tool a row.
constexpr bool buttonsMatchTools() {
    for (const SpaTool& tool : SpaTools) {
        int first = 0, second = 0;
        for (const PanelButton& b : PanelButtons) {
            if (b.tool == tool.number) ++(b.second ? second : first);
        }
        if (first != 1 || second > 1) return false;
    }
    for (const PanelButton& b : PanelButtons) {
        bool known = b.tool == 0;
        for (const SpaTool& tool : SpaTools) known = known || tool.number == b.tool;
        if (!known) return false;
    }
    return true;
}

static_assert(toolsByNumber(), "spa: tools by rising number");
static_assert(buttonsMatchTools(), "spa: each tool needs one first panel button, at most one second");

}  // namespace spa_tables

// The row of tool `number`.
[[nodiscard]] const SpaTool& spaTool(int number);
