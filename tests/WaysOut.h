#pragma once

#include <string>
#include <vector>

#include "kit/Navigation.h"

// A screen must never trap the player: from every screen, at every screen size, some way
// off it stays on the screen and takes a tap. The ways are the nodes whose tap leads to
// another screen, at once or through the settings bar or the finished look.

// The names of the ways off that screen; null for one the player does not leave by a tap.
[[nodiscard]] const std::vector<std::string>* waysOf(ScreenId screen);

// Whether the active screen is one the player has to leave by a tap (the loading screen
// leaves by itself), and touches reach it now (not during a fade).
[[nodiscard]] bool needsWayOut();
// The names of the active screen's ways that a tap at their centre reaches now: the centre
// is on the screen and no list or button that takes the touch first lies over it.
[[nodiscard]] std::vector<std::string> reachableWaysOut();
// For failure messages: each way of the active screen and what keeps it out of reach.
[[nodiscard]] std::string describeWaysOut();
