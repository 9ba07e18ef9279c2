#pragma once

#include <array>
#include <optional>

#include "stage/base/geometry.h"

class SpaView;

// What the spa's tools are made of, one row per tool: the panel buttons that choose it,
// the picture it drags, where it waits, what it works on and what it sounds like. The
// behaviour lives in SpaView; this is the data.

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
inline constexpr std::array<const char*, LoopCount> LoopFiles = {"Scrubber.mp3", "Shower.mp3", "vibrate1.mp3"};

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
    int number;                  // 1 … 14; 8 is not used
    void (SpaView::*action)();   // chooses the tool; what a press of its buttons calls
    std::array<int, 2> buttons;  // the panel buttons that choose it; 0: no second button
    ToolPicture picture;         // what follows the finger
    int hiddenButton;            // the panel button that goes while the tool is out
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

inline constexpr int SpaToolCount = 13;
// The tools in the order a touch and a press test them: by number.
extern const std::array<SpaTool, SpaToolCount> SpaTools;
// The row of tool `number`.
[[nodiscard]] const SpaTool& spaTool(int number);
