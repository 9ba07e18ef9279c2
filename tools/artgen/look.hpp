// The girls and the face geometry every face layer is drawn against.
#pragma once

#include "canvas.hpp"

#include <array>

namespace artgen {

// Close-up face (spa and makeup), in design units: the face pictures are
// full screens centred on the screen, so these are screen points.
namespace face {
inline constexpr double Cx = 384, Cy = 470;  // centre of the face oval
inline constexpr double Rx = 228, Ry = 290;  // chin at 180, forehead at 760
inline constexpr double EyeY = 458;
inline constexpr double EyeDx = 104;  // eyes at Cx -/+ EyeDx
inline constexpr double EyeRx = 58, EyeRy = 34;
inline constexpr double IrisR = 27;
inline constexpr double MouthX = 382, MouthY = 262;
inline constexpr double CheekDx = 118, CheekY = 352;
inline constexpr double EarDx = 232, EarY = 440;
inline constexpr double NoseY = 372;
}  // namespace face

// Dress-up draws the makeup layers at about 0.19 x 0.2 around (391, 832);
// that maps a close-face point (x, y) to this point on the small head.
inline constexpr double HeadX0 = 324, HeadSx = 0.19;
inline constexpr double HeadY0 = 742, HeadSy = 0.2;

struct Girl {
    Rgb skin, hair, iris, top;
    const char* name;
};

// Index 0..3 for girls 1..4.
inline const std::array<Girl, 4> Girls = {{
    {rgb(0xffe0cc), rgb(0xf2c14e), rgb(0x3d8bd9), rgb(0xff7eb6), "Mia"},
    {rgb(0xf1c39b), rgb(0x7a4424), rgb(0x4f9e3f), rgb(0x8e6cf0), "Lily"},
    {rgb(0xa86c4c), rgb(0x2a1c1f), rgb(0x6b3f1f), rgb(0x2ec4b6), "Zoe"},
    {rgb(0xfcd7bd), rgb(0xc8502a), rgb(0x7a8c2e), rgb(0xffb347), "Emma"},
}};

// Palettes shared by the layer pictures and the list icons that choose them.
inline const std::array<Rgb, 4> BrowColour = {rgb(0x4a2c1a), rgb(0x22160f), rgb(0x8a5a32), rgb(0x6b2f1a)};
inline const std::array<Rgb, 8> LashColour = {rgb(0x111111), rgb(0x3a2212), rgb(0x1d3fa3), rgb(0x5a2d82),
                                              rgb(0x0f6a4a), rgb(0x111111), rgb(0xb0155e), rgb(0x222244)};
inline const std::array<Rgb, 8> Lipstick = {rgb(0xe8254f), rgb(0xff5fa2), rgb(0xb3134b), rgb(0xff7a4d),
                                            rgb(0x9b2dca), rgb(0xd94f70), rgb(0xff3b30), rgb(0x8c1c2c)};
inline const std::array<Rgb, 8> Blusher = {rgb(0xff8fab), rgb(0xff6f61), rgb(0xf4a6c8), rgb(0xffa36c),
                                           rgb(0xe36397), rgb(0xd98ad9), rgb(0xff5e7e), rgb(0xf7b267)};
inline const std::array<Rgb, 8> Shadow = {rgb(0x7b5cd6), rgb(0x3fa9f5), rgb(0x35c48e), rgb(0xf2a541),
                                          rgb(0xf25f9a), rgb(0x9c6b4e), rgb(0x5b6ee1), rgb(0xd4af37)};
inline const std::array<Rgb, 8> Liner = {rgb(0x1b1b2f), rgb(0x2d4cc8), rgb(0x5a2d82), rgb(0x0f7a5a),
                                         rgb(0x6b3a1f), rgb(0xb0155e), rgb(0x1d6fa3), rgb(0x444444)};
inline const std::array<Rgb, 8> Lens = {rgb(0x3d8bd9), rgb(0x4f9e3f), rgb(0x8a5a2b), rgb(0x8e44ad),
                                        rgb(0x16a3a3), rgb(0x7f8c8d), rgb(0xd35400), rgb(0xe84393)};
inline const std::array<Rgb, 10> Dress = {rgb(0xff6fa8), rgb(0x7c5cff), rgb(0x29b6f6), rgb(0xff4f6d), rgb(0x4cd18a),
                                          rgb(0xffb23f), rgb(0xb26bff), rgb(0x00bfa5), rgb(0xff8a65), rgb(0xf06292)};
inline const std::array<Rgb, 8> Accessory = {rgb(0xff4f8b), rgb(0x7c5cff), rgb(0x29b6f6), rgb(0xffc53d),
                                             rgb(0x4cd18a), rgb(0xff7b39), rgb(0xc0c0d0), rgb(0xe040fb)};
inline const std::array<Rgb, 9> HairColour = {rgb(0x5a3520), rgb(0xf2c14e), rgb(0x2a1c1f), rgb(0xc8502a), rgb(0xff7eb6),
                                              rgb(0x8e6cf0), rgb(0x7a4424), rgb(0x40c4ff), rgb(0xe8e0d0)};

}  // namespace artgen
