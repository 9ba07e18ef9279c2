#pragma once

#include <cstdint>

#include "shell/GameState.h"

// The four activity flags in the map's order: spa, makeup, dress-up, photo studio.
inline std::int32_t* const activityFlags[] = {&IS_spa, &IS_makeup, &IS_dressup, &IS_Photo};
inline constexpr int ActivityCount = 4;
