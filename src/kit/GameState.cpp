/*
 * Keeps the shared values as globals, with one table of name, address and starting value behind
 * both the reset and the description. A new global needs a row here, or it stays 0 at the start,
 * is missed by resets and is absent from the description.
 */
#include "kit/GameState.h"

std::int32_t HAIR_NO, EYEBROW_NO, LIPS_NO, BLUSH_NO, EYELINER_NO, EYESHADOW_NO, EYEMASKARA_NO, LANCE_NO, EARRINGNO,
    MUSIC, IS_Level, IS_spa, IS_makeup, IS_dressup, IS_Photo, Is_Charecter;

namespace {

struct Entry {
    const char* name;
    std::int32_t* value;
    std::int32_t initial;
};

const Entry entries[] = {
    {"HAIR_NO", &HAIR_NO, 1},
    {"EYEBROW_NO", &EYEBROW_NO, 1},
    {"LIPS_NO", &LIPS_NO, 1},
    {"BLUSH_NO", &BLUSH_NO, 0},
    {"EYELINER_NO", &EYELINER_NO, 1},
    {"EYESHADOW_NO", &EYESHADOW_NO, 0},
    {"EYEMASKARA_NO", &EYEMASKARA_NO, 1},
    {"LANCE_NO", &LANCE_NO, 1},
    {"EARRINGNO", &EARRINGNO, 1},
    {"MUSIC", &MUSIC, 1},
    {"IS_Level", &IS_Level, 1},
    {"IS_spa", &IS_spa, 0},
    {"IS_makeup", &IS_makeup, 0},
    {"IS_dressup", &IS_dressup, 0},
    {"IS_Photo", &IS_Photo, 0},
    {"Is_Charecter", &Is_Charecter, 0},
};

// Globals get their starting values before main runs.
[[maybe_unused]] const bool initialised = [] {
    // Runs during static initialisation. A static initialiser in another source file may run
    // earlier and would then still read zeros.
    resetGameState();
    return true;
}();

}  // namespace

void resetGameState() {
    for (const Entry& e : entries) *e.value = e.initial;
}

std::string describeGameState() {
    std::string out;
    for (const Entry& e : entries) {
        // The space goes before each entry but the first, so the text neither starts nor ends with
        // one.
        if (!out.empty()) out += ' ';
        out += std::string(e.name) + "=" + std::to_string(*e.value);
    }
    return out;
}
