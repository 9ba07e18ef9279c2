#pragma once

#include <string>
#include <string_view>

#include "stage/action/actions.h"

// Pictures numbered from 1, named by a "%d" pattern ("Level_bg_%d.png").

[[nodiscard]] std::string numberedPicture(std::string_view pattern, int n);
// Shows pictures 1 … count in turn, `delay` seconds each, for as long as the sprite lives.
[[nodiscard]] stage::ActionPtr frameLoop(std::string_view pattern, int count, double delay);
