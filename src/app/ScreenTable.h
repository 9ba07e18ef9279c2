#pragma once

#include <span>

#include "kit/Navigation.h"

// Every screen of the game, one row each. A new activity is a row here and a folder of its own.
[[nodiscard]] std::span<const ScreenRow> screenTable();
