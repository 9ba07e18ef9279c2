#pragma once

#include <cstdint>
#include <string>

// The game state: how screens hand choices to each other. Process-wide, never saved;
// whatever a screen writes stays until another screen overwrites it.
extern std::int32_t HAIR_NO;        // hair style picked in makeup, 1..8
extern std::int32_t EYEBROW_NO;     // 1..4
extern std::int32_t LIPS_NO;        // 1..8
extern std::int32_t BLUSH_NO;       // 1..8; 0 until a blusher is picked
extern std::int32_t EYELINER_NO;    // 1..8
extern std::int32_t EYESHADOW_NO;   // 1..8; 0 until an eyeshadow is picked
extern std::int32_t EYEMASKARA_NO;  // 1..8
extern std::int32_t LANCE_NO;       // eye lens, 1..8
extern std::int32_t EARRINGNO;      // 1..8
extern std::int32_t MUSIC;          // 1 sound on, 0 sound off
extern std::int32_t IS_Level;       // where the loading screen goes next: 2 makeup, 3 dress-up,
                                    // 4 photo studio, 5 character select, 6 map, else main menu
extern std::int32_t IS_spa;         // the activity picked on the map: exactly one of the four is 1
extern std::int32_t IS_makeup;
extern std::int32_t IS_dressup;
extern std::int32_t IS_Photo;
extern std::int32_t Is_Charecter;  // the girl, 1..4; 0 until one is chosen

// "HAIR_NO=1 EYEBROW_NO=1 …", every value in the order above.
[[nodiscard]] std::string describeGameState();
// Back to the values at process start (for tests that play the game more than once).
void resetGameState();
