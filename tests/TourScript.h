#pragma once

#include <string>

// The tour's segments (scripts/tour/*.txt) joined in order, without their screenshots:
// a walk through every screen and every tool.
[[nodiscard]] std::string tourScript();
