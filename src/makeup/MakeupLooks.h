#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "stage/base/geometry.h"

namespace stage {
class Sprite;
}  // namespace stage
class MakeupView;

// What the player restyles in the makeup room. The painted looks come first, so tool k
// paints look k; every look but the eyebrows has an item list, list index look - 1.
enum class Look { Eyebrows, Lips, Blusher, Eyeliner, Mascara, Eyeshadow, Lenses, Hair, Earrings };

inline constexpr int LookCount = static_cast<int>(Look::Earrings) + 1;
inline constexpr int ToolCount = static_cast<int>(Look::Eyeshadow) + 1;  // the painted looks
inline constexpr int ListCount = LookCount - 1;
inline constexpr int PictureLookCount = LookCount - ToolCount;  // lenses, hair, earrings
inline constexpr int ItemCount = 8;
inline constexpr int EyebrowCount = 4;

// A tool-bar button: where it stands in the bar, from half the bar's inner height, and the
// look whose list it opens (none: the finish button).
struct ToolBarButton {
    float x, dy, scaleX, scaleY;
    std::optional<Look> opens;
};

// Button n, counted from 1, is "bottomPanel_tool%d.png" with n. Buttons 5, 6 and 12 are built
// without size and outside the bar, out of the player's reach.
// clang-format off
inline constexpr auto ToolBarButtons = std::to_array<ToolBarButton>({
    {150, 10, 1, 0.9f, Look::Eyebrows},   {350, 10, 1, 1, Look::Lips},
    {550, 10, 0.9f, 0.9f, Look::Blusher}, {600, 10, 1, 1, Look::Blusher},
    {-1000, 10, 0, 0, Look::Eyeliner},    {-1000, 10, 0, 0, Look::Eyeliner},
    {870, 10, 1, 1, Look::Mascara},       {950, 10, 0.9f, 0.75f, Look::Mascara},
    {1150, 10, 1, 1, Look::Eyeshadow},    {1200, 10, 1, 1, Look::Eyeshadow},
    {1530, 20, 1, 1, Look::Lenses},       {-1000, 10, 0, 0, Look::Hair},
    {1900, 10, 0.9f, 0.9f, Look::Earrings}, {2200, 40, 1, 1, std::nullopt},
});
// clang-format on
inline constexpr int ToolButtonCount = static_cast<int>(ToolBarButtons.size());

// Heights of the eyebrow cards, card 1 at the top.
inline constexpr std::array<float, EyebrowCount> EyebrowCardY = std::to_array<float>({737, 615, 481, 360});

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
