#pragma once

#include <array>

#include "spa/SpaView.h"
#include "stage/base/geometry.h"

// What the spa's tools are made of: which picture each tool number drags, where it waits,
// what it works on and what it sounds like. The behaviour lives in SpaView; this is the data.

// A looping effect while a tool is dragged, with the screen's flag and id for it.
struct LoopSound {
    const char* file;
    bool SpaView::*playing;
    unsigned SpaView::*soundId;
};

inline constexpr LoopSound ScrubberLoop{"Scrubber.mp3", &SpaView::scrubberPlaying, &SpaView::scrubberSoundId};
inline constexpr LoopSound ShowerLoop{"Shower.mp3", &SpaView::showerPlaying, &SpaView::showerSoundId};
inline constexpr LoopSound VibrateLoop{"vibrate1.mp3", &SpaView::vibratePlaying, &SpaView::vibrateSoundId};

// Design points where the chosen tool waits above the panel and the others wait off-screen.
inline constexpr stage::Vec2 RestPoint{647, 244};
inline constexpr stage::Vec2 ShowerRestPoint{647, 264};
inline constexpr stage::Vec2 ToolParking{1647, 244};
inline constexpr stage::Vec2 ToolFarParking{11647, 244};

struct SpaTool {
    int number;                       // 1 … 14; 8 is not used
    stage::Sprite* SpaView::*picture;  // what follows the finger
    int hiddenButton;                 // the panel button that goes while the tool is out
    stage::Vec2 rest;
    int mask = 0;                     // the mask it works on, 0 for none
    const LoopSound* loop = nullptr;  // played while it is dragged
    void (SpaView::*moved)(const SpaTool&, stage::Vec2);
    void (SpaView::*released)() = nullptr;
    bool scrubsOutsideMask = false;      // tool 1 scrubs and fades the overlay off its mask too
    bool stopsScrubberOnDryDrop = false;  // tool 3
    // Pictures that choosing this tool parks at ToolFarParking instead of ToolParking.
    std::array<stage::Sprite* SpaView::*, 2> farParked{};
};

// The tools in the order a touch tests them: by number.
extern const std::array<SpaTool, 13> SpaTools;
[[nodiscard]] const SpaTool& spaTool(int number);

// What choosing a mask brush does to the masks before the common steps.
struct MaskSetup {
    int mask;                           // the mask this brush paints
    bool snapshotFirst;                 // the snapshot is redrawn before the mask is made opaque
    std::array<stage::Vec2, 3> places;  // masks 1, 2 and 3
};

inline constexpr stage::Vec2 MaskInPlace{384, 512};
inline constexpr stage::Vec2 MaskParking{11384, 512};
inline constexpr stage::Vec2 MaskFarParking{14384, 512};
