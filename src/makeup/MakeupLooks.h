#pragma once

#include <cstdint>

#include "stage/base/geometry.h"

namespace stage {
class Sprite;
}  // namespace stage
class MakeupView;

// What the player restyles in the makeup room. The painted looks come first, so tool k
// paints look k; every look but the eyebrows has an item list, list index look - 1.
enum class Look { Eyebrows, Lips, Blusher, Eyeliner, Mascara, Eyeshadow, Lenses, Hair, Earrings };

inline constexpr int ToolCount = 6;
inline constexpr int ListCount = 8;
inline constexpr int ItemCount = 8;
inline constexpr int EyebrowCount = 4;
inline constexpr int ToolButtonCount = 14;
inline constexpr int PictureLookCount = 3;  // lenses, hair, earrings

// Heights of the eyebrow cards, card 1 at the top.
inline constexpr float EyebrowCardY[EyebrowCount] = {737, 615, 481, 360};

[[nodiscard]] constexpr int listOf(Look look) { return static_cast<int>(look) - 1; }
[[nodiscard]] constexpr Look lookOfList(int list) { return static_cast<Look>(list + 1); }
[[nodiscard]] constexpr bool isPainted(Look look) { return static_cast<int>(look) < ToolCount; }
[[nodiscard]] constexpr int toolOf(Look look) { return static_cast<int>(look); }

// A look that is rubbed on with a tool: tool k, for painted look k.
struct PaintTool {
    const char* picture;
    std::int32_t* state;                       // the item number a pick writes, the action reads
    int ownButton;                             // the tool-bar button hidden while the tool is out
    float brushScale;                          // times the screen ratios
    stage::Sprite* MakeupView::*defaultLayer;  // the default look it paints over, or none
    void (MakeupView::*action)();
};

// A look whose one picture changes when an item is picked.
struct PictureChange {
    std::int32_t* state;
    stage::Sprite* MakeupView::*sprite;
    const char* picture;  // "%d" is the item number
    bool snapshotFirst;   // the sprite lies beneath the snapshot
};
