#pragma once

#include <string>
#include <string_view>

// A picture of a numbered run: the pattern's "%d" replaced by the number.
[[nodiscard]] std::string numbered(std::string_view pattern, int number);
