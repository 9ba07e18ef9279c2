#pragma once

#include <string>
#include <string_view>

// The chosen girl's picture on an activity screen: girls 2 to 4 have their own
// ("spa_character3.png"); girl 1, or none chosen yet, the base one ("spa_character.png").
[[nodiscard]] std::string girlPicture(std::string_view baseName);
