/*
 * Adds the girl's number to a picture name when Is_Charecter is 2 to 4, and otherwise only the
 * extension.
 */
#include "kit/GirlPicture.h"

#include "kit/GameState.h"

std::string girlPicture(std::string_view baseName) {
    const bool ownPicture = Is_Charecter >= 2 && Is_Charecter <= 4;
    return std::string(baseName) + (ownPicture ? std::to_string(Is_Charecter) : "") + ".png";
}
