// Review pictures: a contact sheet of everything, and screen mock-ups that
// lay the generated layers where the screens place them.
#pragma once

#include "manifest.hpp"

#include <string>
#include <vector>

namespace artgen {

bool writeContactSheet(const std::string& dir, const std::vector<Picture>& pictures, const std::string& out);
bool writeScreenCheck(const std::string& dir, const std::string& out);

}  // namespace artgen
