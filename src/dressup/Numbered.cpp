/*
 * Joins the text before the first "%d", the number and the text after it; a second "%d" would stay
 * as it is.
 */
#include "dressup/Numbered.h"

#include <cassert>

std::string numbered(std::string_view pattern, int number) {
    const auto at = pattern.find("%d");
    assert(at != std::string_view::npos && "numbered: the pattern has no %d");
    std::string name(pattern.substr(0, at));
    name += std::to_string(number);
    name += pattern.substr(at + 2);
    return name;
}
